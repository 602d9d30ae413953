// The counter's road in the real erp-host, with both libraries loaded (tests/roteiro/EstradaBalcao.inc,
// ERP_ROTEIRO=balcao): a stand-alone invoice typed, closed and authorised gets its boleto, which
// scans back to its typeable line; an incoming invoice typed by its supplier's code keeps its
// supplier and model while the clerk tabs through its header in the order the screen reads; the
// payables listing of titles in three currencies totals each currency apart; a receivable title
// refuses a local company and a currency that do not exist, its first box taking what is typed
// over its proposal, and is settled by a cheque whose CMC-7 line is typed; no window shows an
// amount raw. As the demo's login and as the build's own user.
#include "FakeEDocService.h"
#include "TestDatabase.h"
#include "AmbienteHost.h"
#include "BoletoLido.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using erp::test::sql;

struct Balconista {
    const char *nome;  // empty: the build's own user
    const char *senha;
    const char *receber;  // the receivable title typed
    const char *cheque;   // the number of the cheque that settles it
};

QString TextoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

QString Moeda(double v)
{
    // As the session writes money: "112.037,50".
    const qint64 centavos = std::llround(v * 100);
    QString inteiro = QString::number(centavos / 100);
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return inteiro + QLatin1Char(',') + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

void Caminha(const Balconista &b)
{
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
    const QString receber = QString::fromLatin1(b.receber);
    QTemporaryDir pdfs;
    ASSERT_TRUE(pdfs.isValid());

    QTemporaryDir ajustes;
    ASSERT_TRUE(ajustes.isValid());
    QProcessEnvironment env = AmbienteDoHost(QString::fromLatin1(b.nome), QString::fromLatin1(b.senha), ajustes, QStringLiteral("balcao"));
    env.insert("ERP_ROTEIRO_RECEBER", receber);
    env.insert("ERP_ROTEIRO_CHEQUE", QString::fromLatin1(b.cheque));
    env.insert("ERP_ROTEIRO_PDF", pdfs.path());
    // The supplier's NF-e 4321 imported from its file; an earlier walk's import of it set aside
    // (cancelled), so that each clerk imports it.
    env.insert("ERP_ROTEIRO_XML", QStringLiteral(ERP_DEMO_DIR "/xml/nfe400-embalagens-paulista-01.xml"));
    const QString chaveXml = QStringLiteral("35251212345678000195550010000043211000043210");
    sql(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = 'C' WHERE chave_acesso = '%1'").arg(chaveXml));

    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ERP_HOST_PATH), {"--libdir", QStringLiteral(ERP_MODULES_DIR)});
    ASSERT_TRUE(host.waitForFinished(180000)) << "erp-host did not finish";
    const QString saida = QString::fromUtf8(host.readAllStandardError());
    const QString relato = saida.split(QLatin1Char('\n')).filter(QStringLiteral("roteiro: ")).join(QLatin1Char('\n'));
    if (qEnvironmentVariableIsSet("ERP_ROTEIRO_MOSTRA"))
        std::fprintf(stderr, "%s\n", qPrintable(relato));
    const std::string r = relato.toStdString();
    // Ended by the road, with no amount shown raw on the way (status 4 says there was one).
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << r << "\n" << saida.right(4000).toStdString();
    for (const char *visto : {"roteiro: nota avulsa fechada avisada", "roteiro: nota avulsa com boleto enviada", "roteiro: listagem em três moedas impressa",
                              "roteiro: título a pagar visto", "roteiro: frete visto", "roteiro: moeda recusada ao gravar",
                              "roteiro: cheque digitado liquidou", "roteiro: importação: Documento 4321 - ", "roteiro: fim"})
        EXPECT_TRUE(relato.contains(QString::fromUtf8(visto))) << visto << "\n" << r;
    for (const char *nunca : {"roteiro: erro:", "roteiro: inesperada", "roteiro: não alcançada", "roteiro: falta", "roteiro: valor cru",
                              "roteiro: tab fora da ordem da tela", "roteiro: nenhum", "fora da lista", "não é permitido gerar Boleto",
                              "roteiro: fora da tela", "roteiro: mais larga por dentro", "roteiro: texto cortado", "roteiro: valor à esquerda", "roteiro: diálogo em inglês",
                              "código como valor",
                              "roteiro: valor à esquerda: F_Recebimento_Titulo"})
        EXPECT_FALSE(relato.contains(QString::fromUtf8(nunca))) << nunca << "\n" << r;

    // 1. The stand-alone invoice typed (20 kg x 66,00 = 1.320,00), authorised, and its title
    // approved as the billed ones are, with a boleto whose bar code scans back to its typeable line.
    const QRegularExpressionMatch digitada = QRegularExpression(QStringLiteral("nota avulsa digitada: (\\d+)")).match(relato);
    ASSERT_TRUE(digitada.hasMatch()) << r;
    const QString nota = sql(QStringLiteral("SELECT max(sequencial_nota_saida) FROM erp_mat.nota_saida WHERE origem = 'M' "
                                            "AND codigo_empresa = 1 AND nota_saida = %1").arg(digitada.captured(1))).toString();
    ASSERT_FALSE(nota.isEmpty()) << r;
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(' ', n.valor_total, f.situacao) FROM erp_mat.nota_saida n "
                                 "LEFT JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_nota_saida = %1").arg(nota))
                  .toString(),
              QStringLiteral("1320 A"))
        << nota.toStdString() << "\n" << r;
    QSqlQuery boletos(db.open(QStringLiteral("balcao")));
    ASSERT_TRUE(boletos.exec(QStringLiteral(
        "SELECT t.situacao_aprovacao, t.linha_digitavel_boleto, (SELECT b.boleto_impresso FROM erp_fin.titulo_receber_boleto b "
        "  WHERE b.sequencial_titulo_receber = t.sequencial_titulo_receber ORDER BY b.id_titulo_receber_boleto DESC LIMIT 1) "
        "FROM erp_fin.titulo_receber t JOIN erp_fin.relacionamento_titulo_receber l USING (sequencial_titulo_receber) "
        "WHERE l.sequencial_nota_saida = %1 ORDER BY t.sequencial_titulo_receber").arg(nota)))
        << boletos.lastError().text().toStdString();
    int titulos = 0;
    while (boletos.next()) {
        ++titulos;
        EXPECT_EQ(boletos.value(0).toString(), QStringLiteral("A")) << r;
        const QByteArray pdf = boletos.value(2).toByteArray();
        ASSERT_FALSE(pdf.isEmpty()) << "no boleto stored\n" << r;
        EXPECT_EQ(CodigosDoBoleto(pdf), QStringList{CodigoDaLinha(boletos.value(1).toString())})
            << boletos.value(1).toString().toStdString();
    }
    EXPECT_GT(titulos, 0) << r;

    // The XML import: no row before the entry date is typed; the category typed first, the date
    // typed after a click in the middle of its empty box kept whole, and then the document's two
    // items listed; the window within the 1366 px screen once filled, its date box as wide as a
    // date; imported into an incoming invoice of the document's key.
    EXPECT_TRUE(relato.contains(QStringLiteral("importação: categoria digitada, 0 itens"))) << r;
    const QRegularExpressionMatch importacao = QRegularExpression(
        QStringLiteral("importação: data do dia, (\\d+) itens, caixa da data com (\\d+) px")).match(relato);
    ASSERT_TRUE(importacao.hasMatch()) << r;
    EXPECT_EQ(importacao.captured(1), QStringLiteral("2")) << r;
    EXPECT_LT(importacao.captured(2).toInt(), 200) << r;
    const QRegularExpressionMatch janelaXml = QRegularExpression(QStringLiteral("importação: janela (\\d+)x(\\d+)")).match(relato);
    ASSERT_TRUE(janelaXml.hasMatch()) << r;
    EXPECT_LE(janelaXml.captured(1).toInt(), 1366) << r;
    EXPECT_LE(janelaXml.captured(2).toInt(), 768) << r;
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_mat.nota_entrada WHERE chave_acesso = '%1' AND coalesce(situacao, 'A') <> 'C'")
                      .arg(chaveXml)).toInt(),
              1)
        << r;

    // 2. The incoming invoice's header: Tab from the supplier's code to the CNPJ, the category, the
    // currency, then down the screen; the category left as it was takes nothing again: the
    // supplier typed stays, and so does the model the category gave.
    const QRegularExpressionMatch caminho = QRegularExpression(QStringLiteral("roteiro: entrada tab: ([^\\n]*)")).match(relato);
    ASSERT_TRUE(caminho.hasMatch()) << r;
    EXPECT_TRUE(caminho.captured(1).startsWith(QStringLiteral("DBEdit_Codigo DBEdit_CNPJ DBEdit28 DBEdit31 DBEdit_Chave"))) << r;
    EXPECT_TRUE(caminho.captured(1).contains(QStringLiteral(" DBEdit_Modelo DBEdit_Especie DBEdit_Serie DBEdit_Emissao DBEdit_Nota"))) << r;
    EXPECT_TRUE(caminho.captured(1).contains(QStringLiteral("(fora:"))) << "Tab goes on past the header's last box\n" << r;
    const QRegularExpressionMatch fim = QRegularExpression(
        QStringLiteral("entrada no fim: fornecedor (\\S*), cnpj (\\S*), categoria (\\S*), modelo (\\S*) \\(era (\\S*)\\)")).match(relato);
    ASSERT_TRUE(fim.hasMatch()) << r;
    EXPECT_EQ(fim.captured(1), QStringLiteral("5001")) << r;
    EXPECT_FALSE(fim.captured(2).isEmpty()) << r;
    EXPECT_EQ(fim.captured(3), QStringLiteral("7001")) << r;
    // The category's model (7055 in the demo) is the NF-e's, 55.
    EXPECT_EQ(fim.captured(5), QStringLiteral("55")) << r;
    EXPECT_EQ(fim.captured(4), fim.captured(5)) << r;

    // 3. Supplier 6104's open titles: 1.500,00 in reais (this test's), US$ 8.000,00 and
    // € 12.500,00 (the demo's), each totalled in its own currency; the updated values, converted
    // at the day's rate, in one total in reais said so.
    const QString listagem = TextoPdf(pdfs.filePath(QStringLiteral("tres_moedas.pdf")));
    const std::string l = listagem.toStdString();
    for (const QString &linha : {QStringLiteral("Total R$ 1.500,00 1.500,00 0,00"), QStringLiteral("Total US$ 8.000,00 8.000,00 0,00"),
                                 QStringLiteral("Total € 12.500,00 12.500,00 0,00")})
        EXPECT_TRUE(listagem.contains(linha)) << linha.toStdString() << "\n" << l;
    const double dolar = sql("SELECT valor FROM erp_fin.cotacao_indice WHERE codigo_indice = 2 AND data = current_date").toDouble();
    const double euro = sql("SELECT valor FROM erp_fin.cotacao_indice WHERE codigo_indice = 3 AND data = current_date").toDouble();
    ASSERT_GT(dolar, 0);
    ASSERT_GT(euro, 0);
    const double atualizado = 1500.00 + std::round(8000.00 * dolar * 100) / 100 + std::round(12500.00 * euro * 100) / 100;
    EXPECT_TRUE(listagem.contains(QStringLiteral("Vr. Atualizado em R$ (à cotação do dia) ") + Moeda(atualizado))) << Moeda(atualizado).toStdString() << "\n" << l;
    // Never 1.500 + 8.000 + 12.500 added as one currency.
    EXPECT_FALSE(listagem.contains(QStringLiteral("22.000,00"))) << l;
    // Every open amount of a line as the session writes money ("Vr. Aberto").
    EXPECT_TRUE(QRegularExpression(QStringLiteral("INV-2026-078 .* 8\\.000,00 8\\.000,00")).match(listagem).hasMatch()) << l;

    // 6. The receivable title: its first box took "77" over the proposed "1" as the window opened
    // and again after refusing it; the currency 77 refused; saved in reais.
    EXPECT_TRUE(relato.contains(QStringLiteral("local ao abrir: foco DBEdit11, texto \"1\", selecionado \"1\""))) << r;
    EXPECT_TRUE(relato.contains(QStringLiteral("local depois da recusa: foco DBEdit11, texto \"77\", selecionado \"77\""))) << r;
    EXPECT_TRUE(relato.contains(QStringLiteral("moeda depois da recusa: foco DBEdit13"))) << r;
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(' ', codigo_empresa_local, codigo_cliente, codigo_indice, valor) FROM erp_fin.titulo_receber "
                                 "WHERE numero_titulo = '%1'").arg(receber)).toString(),
              QStringLiteral("1 6204 1 321.09"))
        << r;
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber WHERE codigo_indice = 77").toInt(), 0);
    // The cheque read from the CMC-7 line typed into the box that had the focus: bank 341, the
    // cheque's number at positions 12-17, its whole value, into the account type 4 proposes (20).
    EXPECT_TRUE(relato.contains(QStringLiteral("cheque aberto no foco: DBEdit4"))) << r;
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(concat_ws(' ', c.codigo_banco, c.numero_cheque, c.valor, c.sequencial_conta_corrente), ',') "
                                 "FROM erp_fin.cheque_pre c JOIN erp_fin.link_recebimento_cheque l USING (sequencial_cheque_pre) "
                                 "JOIN erp_fin.recebimento_titulo_cheque r USING (id_recebimento_titulo_cheque) "
                                 "JOIN erp_fin.titulo_receber t USING (sequencial_titulo_receber) WHERE t.numero_titulo = '%1'")
                      .arg(receber)).toString(),
              QStringLiteral("341 %1 321.09 20").arg(QLatin1String(b.cheque)))
        << r;
}

TEST(EstradaDoBalcao, AStandAloneInvoicesBoletoAnIncomingHeaderTabbedThroughPayablesInThreeCurrenciesAReceivableInACurrencyThatDoesNotExist)
{
    // The demo, once per test program (the other road of this program may have loaded it).
    if (sql("SELECT count(*) FROM erp_fin.titulo_pagar WHERE numero_titulo = 'GADO-0412'").toInt() == 0)
        erp::test::carregaDemo();
    QFile papeis(QStringLiteral(ERP_DEMO_DIR "/roles.sql"));
    ASSERT_TRUE(papeis.open(QIODevice::ReadOnly));
    sql(QString::fromUtf8(papeis.readAll()));
    edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = %1, edoc_grupo = '%2', "
                       "edoc_usuario = '%3', edoc_senha = '%4' WHERE codigo_empresa = 1")
            .arg(servico.port())
            .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                 QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    // Supplier 6104 owes, besides the demo's dollar and euro titles, one in reais.
    sql("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
        "numero_titulo, origem, sequencial_especie_titulo, data_emissao, data_vencimento_original, data_vencimento, valor, "
        "codigo_indice, multa, juros_multa, valor_mora_diaria, juros_mora, desconto, tipo_desconto, desconto_diario, abatimento, "
        "despesas, numero_titulo_banco, codigo_banco, modalidade_pagamento, situacao_aprovacao, usuario_criacao) "
        "SELECT nextval('erp_fin.sq_titulo_pagar'), 1, 1, 6104, 'RS-6104', 'D', 1, current_date - 3, current_date + 20, "
        "current_date + 20, 1500.00, 1, 0, 0, 0, 0, 0, 'P', 0, 0, 0, '.', 341, '00', 'N', 'DEMO' "
        "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.titulo_pagar WHERE numero_titulo = 'RS-6104')");
    const Balconista balconistas[] = {{"demo", "demo", "RC 9911", "000777"}, {"", "", "RC 9912", "000778"}};
    for (const Balconista &b : balconistas) {
        SCOPED_TRACE(*b.nome ? b.nome : "the build's user");
        Caminha(b);
    }
}

}  // namespace
