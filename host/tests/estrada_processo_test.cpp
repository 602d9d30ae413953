// The clerk's road in the real erp-host, as it runs: the host loads both libraries from the
// modules' folder and its own screens, hands them its one connection, and the road (an order
// typed in the order editor, approved on the host's own step and put on a load list, the load list
// shipped on the host's own step, closed and billed on the billing desk and its NF-e sent from the
// document console to the local document service, a payable title typed and saved with its
// payment data on the host's screens, put in a payment batch on the host's own step and sent to
// the bank as a remittance, then a stand-alone invoice of the billing library opened with its
// items, and the incoming invoices' list opened; the payable's receipt and the payables listing
// printed from their previews to PDF files; a stand-alone NF-e typed with two items, closed and
// sent; the load list's freight bill generated from its invoiced notes; a receivable title typed,
// found in its list and settled by a post-dated cheque) is walked in that one session without a restart
// (tests/roteiro/RoteiroHost.cpp, loaded into the host before it starts), on a 1366x768 screen
// where no window may be wider inside than itself, as the demo's login and as the build's own
// user, each with no rights but those the demo gives.
#include "FakeEDocService.h"
#include "TestDatabase.h"
#include "AmbienteHost.h"
#include "BoletoLido.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using erp::test::sql;

// Who walks the road: the demo's login (created as the demo creates it) and the build's own user.
struct Clerk {
    const char *nome;   // empty: the build's own user
    const char *senha;
    const char *titulo;  // the payable title each one types
    const char *receber;  // the receivable title each one types
    const char *boleto;   // the demo's boleto title whose boleto each one generates
};

// The text poppler reads from a PDF the host wrote (argument list, no shell).
QString TextoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

void Caminha(const Clerk &clerk, edoc::testing::FakeEDocService &servico)
{
    const QString numeroTitulo = QString::fromLatin1(clerk.titulo);
    ASSERT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_pagar WHERE numero_titulo = '%1'").arg(numeroTitulo)).toInt(), 0);
    const int pedidosAntes = sql("SELECT count(*) FROM erp_ven.pedido").toInt();
    // The remittances of the Itaú paying account (10) are written to its own folder.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString numeroReceber = QString::fromLatin1(clerk.receber);
    // Where the clerk prints the previews to files.
    QTemporaryDir pdfs;
    ASSERT_TRUE(pdfs.isValid());
    sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/' "
                       "WHERE sequencial_conta_corrente = 10").arg(pasta.path()));

    QTemporaryDir ajustes;
    ASSERT_TRUE(ajustes.isValid());
    QProcessEnvironment env = AmbienteDoHost(QString::fromLatin1(clerk.nome), QString::fromLatin1(clerk.senha), ajustes, "1");
    env.insert("ERP_ROTEIRO_TITULO", numeroTitulo);
    env.insert("ERP_ROTEIRO_NOTA", "5005");
    env.insert("ERP_ROTEIRO_CONTA", "10");
    env.insert("ERP_ROTEIRO_RECEBER", numeroReceber);
    env.insert("ERP_ROTEIRO_BOLETO", QString::fromLatin1(clerk.boleto));
    env.insert("ERP_ROTEIRO_PDF", pdfs.path());
    // Steps 3 and 4 of the homologation of the demo's collection record 9941 (Banco do Brasil),
    // which each clerk finds as the demo leaves it: its remittance 1 and the bank's return 9941.
    env.insert("ERP_ROTEIRO_HOMOLOGACAO", "9941");
    env.insert("ERP_ROTEIRO_HOMOLOGACAO_REMESSA", "1");
    env.insert("ERP_ROTEIRO_HOMOLOGACAO_RETORNO", "9941");
    sql("UPDATE erp_fin.parametros_cobranca SET passo3 = 0, passo4 = 0, passo5 = 0, termo_responsabilidade = 0, "
        "usuario_passo3 = NULL, data_passo3 = NULL, usuario_passo4 = NULL, data_passo4 = NULL, usuario_passo5 = NULL, "
        "data_passo5 = NULL, usuario_termo = NULL, data_termo = NULL, sequencial_remessa = NULL, data_remessa = NULL, "
        "usuario_remessa = NULL, nome_arquivo_remessa = NULL, sequencial_retorno = NULL, data_retorno = NULL, "
        "usuario_retorno = NULL, nome_arquivo_retorno = NULL WHERE sequencial_parametro_cobranca = 9941");
    // The boletos of the demo's billed load list 8006 printed from the billing desk for its titles'
    // bank (Bradesco).
    env.insert("ERP_ROTEIRO_ROMANEIO_BOLETO", "8006");
    env.insert("ERP_ROTEIRO_ROMANEIO_BANCO", "237");
    // The workstation's print spooler (lp) keeps a copy of each file printed where the clerk prints.
    QTemporaryDir spooler;
    ASSERT_TRUE(spooler.isValid());
    {
        QFile lp(spooler.filePath(QStringLiteral("lp")));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\nfor a; do [ \"$a\" = -- ] || cp -- \"$a\" \"$ERP_ROTEIRO_PDF/lp-${a##*/}\" || exit 1; done\n");
        lp.close();
        lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    env.insert("PATH", spooler.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    // The demo's administrator, as the demo creates him (roles.sql), authorises the lock of the
    // collection parameters for a login that has no password of its own.
    env.insert("ERP_ROTEIRO_ADMIN", "DEMO");
    env.insert("ERP_ROTEIRO_ADMIN_SENHA", "demo");

    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ERP_HOST_PATH), {"--libdir", QStringLiteral(ERP_MODULES_DIR)});
    ASSERT_TRUE(host.waitForFinished(180000)) << "erp-host did not finish";
    const QString saida = QString::fromUtf8(host.readAllStandardError());
    const QString relato = saida.split(QLatin1Char('\n')).filter(QStringLiteral("roteiro: ")).join(QLatin1Char('\n'));
    if (qEnvironmentVariableIsSet("ERP_ROTEIRO_MOSTRA"))
        std::fprintf(stderr, "%s\n", qPrintable(relato));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << saida.toStdString();

    // Every step reached, nothing refused: no error window, no statement of one library
    // colliding with another's on the session.
    for (const char *visto : {"roteiro: respondida: Fechar o pedido?", "roteiro: aprovação do pedido", "roteiro: pedido no romaneio",
                              "roteiro: romaneio expedido", "roteiro: respondida: Deseja fechar o Romaneio?",
                              "roteiro: respondida: Confirma a geração do Faturamento", "roteiro: romaneio faturado",
                              "roteiro: notas enviadas", "roteiro: passo: título a pagar", "roteiro: mensagem: Lote de pagamento", "roteiro: remessa do lote",
                              "roteiro: itens abertos", "roteiro: notas de entrada abertas", "roteiro: recibo impresso",
                              "roteiro: listagem impressa", "roteiro: recibo na prévia: com texto",
                              "roteiro: título a receber listado", "roteiro: nota avulsa fechada",
                              "roteiro: nota avulsa enviada", "roteiro: frete gerado", "roteiro: liquidação por cheque",
                              "roteiro: fim"})
        EXPECT_TRUE(relato.contains(QString::fromUtf8(visto))) << visto << "\n" << relato.toStdString();
    for (const char *nunca : {"roteiro: erro:", "roteiro: inesperada", "roteiro: não alcançada", "roteiro: falta",
                              "roteiro: nota não listada", "roteiro: título fora",
                              "roteiro: nenhum lote", "roteiro: nenhum pedido", "roteiro: nenhum item", "roteiro: romaneio fora",
                              "roteiro: mais larga por dentro", "roteiro: texto cortado", "roteiro: valor à esquerda", "roteiro: diálogo em inglês",
                              "roteiro: título fora da lista", "roteiro: nota avulsa fora",
                              "roteiro: nenhum título a liquidar", "roteiro: nenhuma nota faturada",
                              "roteiro: mensagem: Natureza", "roteiro: mensagem: Situação", "roteiro: faixa vazia",
                              "already exists"})
        EXPECT_FALSE(saida.contains(QString::fromUtf8(nunca))) << nunca << "\n" << relato.toStdString();
    // The stand-alone list shows invoice 5005's total (4050 in the demo) as the session writes
    // money: thousands with a point, cents after a comma.
    EXPECT_TRUE(relato.contains(QStringLiteral("|Documento=5005|"))) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("|Valor Total=4.050,00"))) << relato.toStdString();
    // The title typed is stored as typed.
    EXPECT_EQ(sql(QStringLiteral("SELECT codigo_fornecedor || ' ' || valor FROM erp_fin.titulo_pagar WHERE numero_titulo = '%1'")
                      .arg(numeroTitulo))
                  .toString(),
              QStringLiteral("5001 750.00"))
        << relato.toStdString();

    // The stand-alone invoice typed: company 1, category 8206, client 6204, its two items within the
    // state (CFOP 5101, ICMS 17 %, IPI 53, PIS/COFINS 06 of the beef's classification): 40 kg x 66,00
    // + 30 kg x 47,00 = 2.640,00 + 1.410,00 = 4.050,00; closed and its NF-e authorised by the service.
    const QRegularExpressionMatch avulsa = QRegularExpression(QStringLiteral("nota avulsa digitada: (\\d+)")).match(relato);
    ASSERT_TRUE(avulsa.hasMatch()) << relato.toStdString();
    const QString notaAvulsa = sql(QStringLiteral("SELECT max(sequencial_nota_saida) FROM erp_mat.nota_saida WHERE origem = 'M' "
                                                  "AND codigo_empresa = 1 AND nota_saida = %1").arg(avulsa.captured(1))).toString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(concat_ws(' ', codigo_produto, peso::float8, valor_unitario::float8, valor_total, "
                                 "codigo_natureza_operacao, codigo_situacao_tributaria, icms::float8, situacao_tributaria_ipi, "
                                 "situacao_tributaria_pis), ', ' ORDER BY sequencial_item_nota_servico) "
                                 "FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = %1").arg(notaAvulsa)).toString(),
              QStringLiteral("10102 40 66 2640.00 5101 000 17 53 06, 10103 30 47 1410.00 5101 000 17 53 06"))
        << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(' ', n.sequencial_categoria_pedido, n.codigo_cliente, n.valor_total, f.situacao, "
                                 "length(f.chave_acesso)) FROM erp_mat.nota_saida n LEFT JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) "
                                 "WHERE n.sequencial_nota_saida = %1").arg(notaAvulsa)).toString(),
              QStringLiteral("8206 6204 4050 A 44"))
        << relato.toStdString();

    // The receivable title typed is stored as typed and listed by its number with its value as the
    // session writes money.
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(' ', codigo_empresa, codigo_cliente, codigo_empenho, valor, "
                                 "data_vencimento_original = current_date + 45) FROM erp_fin.titulo_receber WHERE numero_titulo = '%1'")
                      .arg(numeroReceber))
                  .toString(),
              QStringLiteral("1 6204 3101 1234.56 t"))
        << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("título a receber listado: %1 1.234,56").arg(numeroReceber))) << relato.toStdString();

    // It was given the Bradesco collection account 12347 (6407) in its editor, beside the bank its
    // species sets, and the list's boleto run finds the account on it.
    EXPECT_TRUE(relato.contains(QStringLiteral("conta corrente do título: 12347"))) << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(' ', id_especie_cobranca, codigo_banco, sequencial_conta_corrente) "
                                 "FROM erp_fin.titulo_receber WHERE numero_titulo = '%1'").arg(numeroReceber)).toString(),
              QStringLiteral("621 237 6407"))
        << relato.toStdString();
    EXPECT_FALSE(relato.contains(QStringLiteral("Não foi informado a Conta Corrente"))) << relato.toStdString();

    // The general collection parameters locked and unlocked again, each time after a login typed
    // into the lock's window: the demo's login, an administrator of the demo, types its own; the
    // build's user, who has no password, is refused on its own name and the demo's administrator
    // types his login for it, as a supervisor does at a clerk's desk.
    EXPECT_EQ(relato.split(QLatin1Char('\n')).filter(QStringLiteral("roteiro: parâmetros de cobrança: ")).join(QLatin1Char('|')),
              QStringLiteral("roteiro: parâmetros de cobrança: Gravar e Bloquear|roteiro: parâmetros de cobrança: Desbloquear|"
                             "roteiro: parâmetros de cobrança: Gravar e Bloquear"))
        << relato.toStdString();
    if (!*clerk.senha) {
        EXPECT_TRUE(relato.contains(QStringLiteral("mensagem: Senha e usuário não combinam !"))) << relato.toStdString();
    }
    EXPECT_FALSE(relato.contains(QStringLiteral("Você não possui permissões"))) << relato.toStdString();
    EXPECT_EQ(sql("SELECT coalesce(parametros_cob_bloqueados, 0) FROM erp_fin.parametros WHERE codigo_empresa = 1").toInt(), 0);

    // The title typed (the demo's company does not require the approval of typed titles) and the
    // demo's boleto title of the login (on its collection account, approved) each get their boleto
    // from the list: stored, its typeable line of the account's bank, the printed bar code the one
    // the line stands for.
    for (const QString &numeroBoleto : {numeroReceber, QString::fromLatin1(clerk.boleto)}) {
        SCOPED_TRACE(numeroBoleto.toStdString());
        EXPECT_TRUE(relato.contains(QStringLiteral("boleto do título %1: Boletos gerados: 1 de 1.").arg(numeroBoleto))) << relato.toStdString();
        QSqlQuery boleto(erp::test::TestDatabase::instance().open(QStringLiteral("processo_boleto")));
        ASSERT_TRUE(boleto.exec(QStringLiteral(
            "SELECT lpad(t.codigo_banco::text, 3, '0'), t.linha_digitavel_boleto, "
            "  (SELECT b.boleto_impresso FROM erp_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = t.sequencial_titulo_receber "
            "    ORDER BY b.id_titulo_receber_boleto DESC LIMIT 1) "
            "FROM erp_fin.titulo_receber t WHERE t.numero_titulo = '%1'").arg(numeroBoleto)));
        ASSERT_TRUE(boleto.next()) << relato.toStdString();
        const QString linha = boleto.value(1).toString();
        EXPECT_TRUE(linha.startsWith(boleto.value(0).toString() + QLatin1Char('9'))) << linha.toStdString();
        ASSERT_FALSE(boleto.value(2).toByteArray().isEmpty()) << "no boleto stored\n" << relato.toStdString();
        EXPECT_EQ(CodigosDoBoleto(boleto.value(2).toByteArray()), QStringList{CodigoDaLinha(linha)}) << linha.toStdString();
    }

    // Load list 8006's boletos printed from the desk: its NF-e authorised (sent by the first clerk,
    // found authorised by the second), one file of three boletos, one per title the billing wrote
    // (1.207,42 and 1.207,43 of invoice 1101, 725,00 of 1102), each bar code of Bradesco (237, real
    // 9) scanning to the typeable line printed on its boleto.
    EXPECT_TRUE(relato.contains(QStringLiteral("boletos do romaneio 8006 pedidos"))) << relato.toStdString();
    EXPECT_EQ(sql("SELECT string_agg(situacao, '' ORDER BY id_nota_fiscal) FROM erp_nfe.nota_fiscal "
                  "WHERE id_nota_fiscal IN (8006001, 8006002)").toString(),
              QStringLiteral("AA"))
        << relato.toStdString();
    {
        const QStringList impressos = QDir(pdfs.path()).entryList({QStringLiteral("lp-Boletos_*.pdf")}, QDir::Files);
        ASSERT_EQ(impressos.size(), 1) << impressos.join(QLatin1Char(' ')).toStdString() << "\n" << relato.toStdString();
        QFile arquivo(pdfs.filePath(impressos.first()));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QStringList codigos = CodigosDoBoleto(arquivo.readAll());
        ASSERT_EQ(codigos.size(), 3) << codigos.join(QLatin1Char(' ')).toStdString();
        const QString texto = TextoPdf(arquivo.fileName());
        QStringList linhas;
        for (const QRegularExpressionMatch &m :
             QRegularExpression(QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}")).globalMatch(texto))
            linhas << CodigoDaLinha(m.captured(0));
        linhas.removeDuplicates();
        QStringList valores;
        for (const QString &c : codigos) {
            EXPECT_TRUE(c.startsWith(QStringLiteral("2379"))) << c.toStdString();
            EXPECT_TRUE(linhas.contains(c)) << c.toStdString() << "\n" << texto.toStdString();
            valores << c.mid(9, 10);
        }
        valores.sort();
        EXPECT_EQ(valores, (QStringList{QStringLiteral("0000072500"), QStringLiteral("0000120742"), QStringLiteral("0000120743")}));
    }

    // The homologation's step 3 took the remittance that carried the three test titles (its file
    // CB9941001.REM) and step 4 the bank's return, whose rows confirm each title's entry (movement
    // 02); both steps marked by the clerk, the term accepted, and "Finalizar Homologação" offered.
    EXPECT_TRUE(relato.contains(QStringLiteral("homologação: remessa 1, arquivo CB9941001.REM"))) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("homologação: retorno 9941, arquivo CB9941001.RET: HOMBB-1 0000000001 2 ENTRADA CONFIRMADA; "
                                               "HOMBB-2 0000000002 2 ENTRADA CONFIRMADA; HOMBB-3 0000000003 2 ENTRADA CONFIRMADA")))
        << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("homologação: Finalizar Homologação liberado"))) << relato.toStdString();
    EXPECT_FALSE(relato.contains(QStringLiteral("indisponível"))) << relato.toStdString();
    EXPECT_EQ(sql("SELECT concat_ws(' ', passo2, passo3, sequencial_remessa, nome_arquivo_remessa, passo4, sequencial_retorno, "
                  "nome_arquivo_retorno, termo_responsabilidade, passo5, homologada) FROM erp_fin.parametros_cobranca "
                  "WHERE sequencial_parametro_cobranca = 9941").toString(),
              QStringLiteral("1 1 9941 CB9941001.REM 1 9941 CB9941001.RET 1 1 0"))
        << relato.toStdString();
    EXPECT_EQ(sql("SELECT upper(usuario_passo3) = upper(usuario_passo4) AND upper(usuario_passo4) = upper(usuario_termo) "
                  "AND usuario_passo3 IS NOT NULL FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9941").toBool(),
              true);

    // The demo's titles opened after the one typed (for 5001) name their own suppliers: GADO-0412
    // Frigorífico Boi Gordo Ltda (6101), PREV-07 Fazenda Santa Luzia (6105).
    EXPECT_TRUE(relato.contains(QStringLiteral("título a pagar GADO-0412: fornecedor 6101 \"Frigorífico Boi Gordo Ltda\""))) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("título a pagar PREV-07: fornecedor 6105 \"Fazenda Santa Luzia\""))) << relato.toStdString();

    // Codes read as codes: invoice 5005's item sold within the state under CFOP 5101, and the
    // receipt's history naming the cheque's bank 341, agency 1234 and account 0000567890 (positions
    // 1-3, 4-7 and 20-29 of the CMC-7 line typed) by their digits, never as money.
    EXPECT_TRUE(relato.contains(QStringLiteral("itens abertos: CFOP \"5101\""))) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("histórico do título: PRE 341 1234 567890"))) << relato.toStdString();
    EXPECT_FALSE(relato.contains(QStringLiteral("código como valor"))) << relato.toStdString();

    // It was settled by one post-dated cheque of its whole value, read from the CMC-7 line typed
    // (bank 341, cheque 000123), deposited in the account settlement type 4 proposes (20).
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(concat_ws(' ', c.codigo_banco, c.numero_cheque, c.valor, c.sequencial_conta_corrente), ',') "
                                 "FROM erp_fin.cheque_pre c JOIN erp_fin.link_recebimento_cheque l USING (sequencial_cheque_pre) "
                                 "JOIN erp_fin.recebimento_titulo_cheque r USING (id_recebimento_titulo_cheque) "
                                 "JOIN erp_fin.titulo_receber t USING (sequencial_titulo_receber) WHERE t.numero_titulo = '%1'")
                      .arg(numeroReceber)).toString().toStdString(),
              "341 000123 1234.56 20")
        << relato.toStdString();

    // The payable title's receipt and the payables listing, printed from their previews to PDF
    // files: the receipt holds the title's number, its value (750,00, in words) and its payee; the
    // listing the title's line with its issue and due dates whole and its value.
    const QString recibo = TextoPdf(pdfs.filePath(QStringLiteral("recibo.pdf")));
    for (const QString &visto : {QStringLiteral("RECIBO"), QStringLiteral("Referente a: ") + numeroTitulo,
                                 QStringLiteral("R$ 750,00"), QStringLiteral("(setecentos e cinquenta reais)")})
        EXPECT_TRUE(recibo.contains(visto)) << visto.toStdString() << "\n" << recibo.toStdString() << "\n" << relato.toStdString();
    const QString listagem = TextoPdf(pdfs.filePath(QStringLiteral("titulos_pagar.pdf")));
    EXPECT_TRUE(listagem.contains(QStringLiteral("Listagem de Títulos a Pagar"))) << listagem.toStdString();
    // The title is issued on the server's date: the company's day, whatever the workstation's time
    // zone (this process runs on UTC, hours ahead of the server's São Paulo).
    const QString hojeServidor = sql("SELECT to_char(current_date, 'DD/MM/YYYY')").toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("%1 .*%2 \\d\\d/\\d\\d/\\d{4} 750,00")
                                       .arg(QRegularExpression::escape(numeroTitulo), hojeServidor))
                    .match(listagem)
                    .hasMatch())
        << "issued today, due, 750,00\n" << listagem.toStdString();

    // The billed invoice's duplicata (one title of its whole 5.974,56), printed from its preview to
    // a PDF file: its amount in words as the text form writes it.
    EXPECT_TRUE(relato.contains(QStringLiteral("impressão em pdf: duplicata.pdf"))) << relato.toStdString();
    const QString duplicata = TextoPdf(pdfs.filePath(QStringLiteral("duplicata.pdf")));
    EXPECT_TRUE(duplicata.contains(QStringLiteral("CINCO MIL NOVECENTOS E SETENTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS")))
        << duplicata.toStdString();

    // One order more: the one typed, closed, approved (the approval step answered for it) and,
    // at the end of the road, billed (situation 'F'), with its two items at the prices typed.
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido").toInt(), pedidosAntes + 1);
    const QRegularExpressionMatch aprovado = QRegularExpression(QStringLiteral("aprovação do pedido (\\d+)")).match(relato);
    ASSERT_TRUE(aprovado.hasMatch()) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("mensagem: Pedido %1 aprovado").arg(aprovado.captured(1)))) << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(p.fechado || ' ' || p.situacao || ' ' || p.codigo_cliente || ' ' || p.sequencial_condicao_pagamento || ' ' || "
                  "(SELECT string_agg(i.quantidade::float8 || '@' || i.valor_unitario::float8, ' ' ORDER BY i.sequencial_item_pedido) "
                  "FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido), ',') FROM erp_ven.pedido p "
                  "WHERE p.sequencial_pedido = %1").arg(aprovado.captured(1))).toString().toStdString(),
              "1 F 6204 621 10@23.4 25.5@66")
        << relato.toStdString();

    // Its freight bill, generated from "Notas Faturadas": pending, sent by the company's own entity
    // (8101, Porto Alegre) to the client at the price typed (8701, 85,37 a tonne) on the invoice's
    // 208,9 kg (183,4 + 25,5): 0,2089 t x 85,37 = 17,83.
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(concat_ws(' ', f.situacao, f.id_entidade_remetente, f.id_preco_frete, f.valor_subtotal), ',') "
                                 "FROM erp_pec.frete_ctrc f JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) "
                                 "WHERE n.sequencial_pedido = %1").arg(aprovado.captured(1))).toString().toStdString(),
              "P 8101 8701 17.83")
        << relato.toStdString();

    // "Gerar Romaneio" put it, alone, on a new load list of its company.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) || ' ' || min(r.codigo_empresa) FROM erp_ven.pedido p "
                                 "JOIN erp_ven.romaneio r USING (sequencial_romaneio) WHERE r.sequencial_romaneio = "
                                 "(SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = %1)")
                      .arg(aprovado.captured(1))).toString().toStdString(),
              "1 1")
        << relato.toStdString();
    // The load list the order screen named is that one.
    const QRegularExpressionMatch carregado = QRegularExpression(QStringLiteral("pedido no romaneio: \\d+ (\\d+)")).match(relato);
    ASSERT_TRUE(carregado.hasMatch()) << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = %1").arg(aprovado.captured(1)))
                  .toString(),
              carregado.captured(1));

    // The step proposed the ordered count and weight as quantities are written: ten boxes
    // ("10,00") waiting for their weight, one piece ("1,00") of the picanha's 25,5 kg ("25,50").
    EXPECT_TRUE(relato.contains(QStringLiteral("expedição proposta: Unidade 10,00/; Peso 1,00/25,50"))) << relato.toStdString();
    // Shipped as typed on the host's step: ten boxes weighing 183,4 kg, the picanha's 25,5 kg
    // (one weighed piece, as the step proposes), the truck's plate and state and the carrier; the
    // seal typed on the desk's closing.
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(tipo_unidade_medida || quantidade_expedido::float8 || '/' || quantidade_peso::float8, "
                                 "' ' ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                      .arg(aprovado.captured(1))).toString(),
              QStringLiteral("U10/183.4 P1/25.5"))
        << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT placa_veiculo || ' ' || uf_placa || ' ' || sequencial_transportadora || ' ' || numero_lacre "
                                 "FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(carregado.captured(1))).toString(),
              QStringLiteral("IKR2B31 RS 8001 LC-90001"))
        << relato.toStdString();

    // Billed by weight (183,4 kg x 23,40 + 25,5 kg x 66,00 = 4.291,56 + 1.683,00), one NF-e,
    // authorised by the document service, which holds it under its key.
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(f.situacao || ' ' || n.valor_total, ',') FROM erp_mat.nota_saida n "
                                 "JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_pedido = %1")
                      .arg(aprovado.captured(1))).toString(),
              QStringLiteral("A 5974.56"))
        << relato.toStdString();
    const QString chave = sql(QStringLiteral("SELECT f.chave_acesso FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f "
                                             "USING (id_nota_fiscal) WHERE n.sequencial_pedido = %1").arg(aprovado.captured(1)))
                              .toString();
    EXPECT_EQ(chave.size(), 44) << chave.toStdString();
    EXPECT_TRUE(servico.servico().Documento(chave).has_value()) << chave.toStdString();

    // Its payment data as typed, and the one batch it went into, sent.
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(m.modalidade_pagamento || ' ' || m.codigo_banco || ' ' || m.codigo_banco_fornecedor || ' ' || "
                  "m.codigo_agencia_fornecedor || ' ' || m.conta_corrente || '-' || m.digito_conta_corrente, ',') "
                  "FROM erp_fin.titulo_pagar_modalidade m JOIN erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) "
                  "WHERE t.numero_titulo = '%1'").arg(numeroTitulo)).toString(),
              QStringLiteral("01 341 341 1234 55555-1"))
        << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(p.situacao || ' ' || i.valor_pagamento, ',') FROM erp_fin.item_pagamento_eletronico i "
                  "JOIN erp_fin.pagamento_eletronico p USING (sequencial_pagamento) "
                  "JOIN erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) WHERE t.numero_titulo = '%1'").arg(numeroTitulo)).toString(),
              QStringLiteral("E 750.00"))
        << relato.toStdString();

    // The remittance as the bank reads it: one file in the account's folder, named PG + day and
    // month of sending + the remittance's two-digit number + .REM; CNAB 240 records of 240
    // characters: file header (type 0), batch header (1), the title's segment A (3, 'A' at
    // position 14), batch trailer (5) holding its batch's record count at 18-23 and file trailer
    // (9) holding one batch at 18-23 and the file's record count at 24-29 (FEBRABAN CNAB 240).
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join(QLatin1Char(' ')).toStdString() << "\n" << relato.toStdString();
    const QRegularExpression nome(QStringLiteral("^PG%1\\d\\d\\.REM$").arg(sql("SELECT to_char(current_date, 'DDMM')").toString()));
    EXPECT_TRUE(nome.match(arquivos.first()).hasMatch()) << arquivos.first().toStdString();
    // The batch keeps the file's name without its extension.
    EXPECT_EQ((sql(QStringLiteral("SELECT p.nome_arquivo FROM erp_fin.pagamento_eletronico p JOIN erp_fin.item_pagamento_eletronico i "
                   "USING (sequencial_pagamento) JOIN erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) "
                   "WHERE t.numero_titulo = '%1'").arg(numeroTitulo)).toString() + QStringLiteral(".REM")).toStdString(),
              arquivos.first().toStdString());
    QFile remessa(pasta.filePath(arquivos.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    QStringList registros;
    for (QString r : QString::fromLatin1(remessa.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        registros << (r.endsWith(QLatin1Char('\r')) ? r.chopped(1) : r);
    ASSERT_GE(registros.size(), 5);
    for (const QString &r : registros)
        EXPECT_EQ(r.size(), 240) << r.toStdString();
    QString tipos;
    int segmentosA = 0;
    for (const QString &r : registros) {
        tipos += r.mid(7, 1);
        if (r.mid(7, 1) == QLatin1String("3") && r.mid(13, 1) == QLatin1String("A"))
            ++segmentosA;
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^013+59$")).match(tipos).hasMatch()) << tipos.toStdString();
    EXPECT_EQ(segmentosA, 1);
    const qsizetype n = registros.size();
    EXPECT_EQ(registros.at(n - 2).mid(17, 6).toInt(), n - 2) << "batch trailer: its header, details and trailer";
    EXPECT_EQ(registros.at(n - 1).mid(17, 6).toInt(), 1) << "file trailer: one batch";
    EXPECT_EQ(registros.at(n - 1).mid(23, 6).toInt(), n) << "file trailer: every record of the file";
}

TEST(EstradaNoHost, AnOrderTypedApprovedLoadedShippedBilledAndSentAPayableTitleSavedBatchedAndRemittedAStandAloneInvoicesItemsOpenedOnTheOneSession)
{
    erp::test::carregaDemo();
    // The demo's login as the demo creates it (a role of the cluster, kept between runs).
    QFile papeis(QStringLiteral(ERP_DEMO_DIR "/roles.sql"));
    ASSERT_TRUE(papeis.open(QIODevice::ReadOnly));
    sql(QString::fromUtf8(papeis.readAll()));
    // Company 1 sends its documents to the local document service.
    edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = %1, edoc_grupo = '%2', "
                       "edoc_usuario = '%3', edoc_senha = '%4' WHERE codigo_empresa = 1")
            .arg(servico.port())
            .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                 QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    const Clerk clerks[] = {{"demo", "demo", "NF 9901", "RC 9901", "064007/1"}, {"", "", "NF 9902", "RC 9902", "064011/1"}};
    for (const Clerk &c : clerks) {
        SCOPED_TRACE(*c.nome ? c.nome : "the build's user");
        Caminha(c, servico);
    }
}

}  // namespace
