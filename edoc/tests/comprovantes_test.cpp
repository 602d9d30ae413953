// The console's delivery receipts of demo invoice 8006001 (load list 8006): the receipt's text,
// the pages of an invoice with more item lines than a receipt holds, the invoices that block the
// run and the receipt dialog's choices.
#include "Dialogs.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_eDoc.h"
#include "U_eDocComprovantes.h"
#include "U_eDocDocumentos.h"
#include "U_eDocDuplicata.h"
#include "U_eDocVoucher.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

QStringList Paginas(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    for (QString &t : paginas)
        t = t.simplified();
    return paginas;
}

struct SaidaPdf : erp::relatorio::SaidaImpressao {
    QTemporaryDir pasta;
    QStringList arquivos;
    void Imprime(TRelatorio &r, const erp::ui::PrintRequest &) override
    {
        const QString a = pasta.filePath(QStringLiteral("impresso%1.pdf").arg(arquivos.size()));
        erp::relatorio::GravaPDF(r, a);
        arquivos << a;
    }
};

class ComprovantesTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        anterior = erp::relatorio::DefineSaidaImpressao(&saida);
        S("UPDATE erp_ven.parametros SET utiliza_nfe = 0, imprime_recibo_pgto_entrega = 1 WHERE codigo_empresa = 1");
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'A', data_emissao = TIMESTAMP '2026-12-18 07:00:00'"
          " WHERE id_nota_fiscal IN (8006001, 8006002)");
        S("DELETE FROM erp_nfe.item_nota WHERE id_nota_fiscal = 8006001 AND numero_item > 2");
        S("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = 80061");
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento)"
          " VALUES (80611, '1101-1', 1207.43, DATE '2027-01-17') ON CONFLICT DO NOTHING");
        S("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
          " VALUES (80611, 80061, 80061)");
    }
    void TearDown() override
    {
        erp::relatorio::DefineSaidaImpressao(anterior);
        UiDataBaseTest::TearDown();
    }
    // The console on load list 8006 with the invoices of these numbers marked; `acao` runs inside.
    void NoConsole(const QList<int> &numeros, const std::function<void(TF_eDoc &)> &acao)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8006));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            TQuery *q = f.Q_Romaneio;
            for (q->First(); !q->Eof(); q->Next()) {
                q->Edit();
                q->FieldByName(QStringLiteral("SEL"))
                    ->SetAsInteger(numeros.contains(q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()));
                q->Post();
            }
            acao(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }
    // "Comprovante" of the print panel with only the delivery receipt ticked, printed.
    void ImprimeComprovante(TF_eDoc &)
    {
        dialogs.expectModal<TF_eDoc_Impressao_Comprovantes>([&](TF_eDoc_Impressao_Comprovantes &d) {
            d.cbxRelacaoCanhotos->SetChecked(false);
            click(QStringLiteral("B_Imprime"), &d);
        });
        click(QStringLiteral("btnComprovantePy"));
    }
    SaidaPdf saida;
    erp::relatorio::SaidaImpressao *anterior = nullptr;
};

TEST_F(ComprovantesTest, DeliveryReceiptOfADemoInvoice)
{
    NoConsole({1101}, [&](TF_eDoc &f) { ImprimeComprovante(f); });
    ASSERT_EQ(saida.arquivos.size(), 1);
    EXPECT_EQ(Paginas(saida.arquivos.first()),
              QStringList{QStringLiteral(
                  "1 - Frigorífico Demonstração Ltda Pag. 1/1 1a. Via "
                  "COMPROVANTE DE ENTREGA - NF 1101 "
                  "Cliente: 8061 - Mercado Serra Gaucha Ltda Emissão: 18/12/2026 "
                  "Mercado Serra Pedido: 80061 "
                  "Rua Sinimbu, 1200 Categoria: Venda Romaneio "
                  "CEP 95020000 - Centro - Caxias do Sul - RS Agente: "
                  "Fone:5432215000 Espécie: Boleto Bancário "
                  "Motorista: 8800 - CARLOS MOTORISTA DEMO Condição: 30/60 dias "
                  "Romaneio: 8006 Placa: IKR2B31 Ordem: 1 Região: "
                  "Código Descrição Volumes Peso Un Unitário ICMS ST Total "
                  "20101 Linguica toscana resfriada 0 100,000 KG 15,00 119,85 1.619,85 "
                  "10101 Costela bovina em caixa 18 kg 0 36,000 KG 20,00 0,00 720,00 "
                  "Itens: 2 Volumes: 0 Peso: 136,000 Total: 2.339,85 "
                  "Título 1101-1 Vencimento 17/01/2027 Valor 1.207,43 "
                  "RECIBO "
                  "Recebemos de Mercado Serra Gaucha Ltda (87.654.321/0001-98) a importância de R$ 2.339,85")});
    // The order of the printed receipt is kept in key list 13.
    EXPECT_EQ(Local("SELECT string_agg(DISTINCT numero::text, ',') FROM erp.clausula_in WHERE chave = 13").toString(),
              QStringLiteral("80061"));
}

// Two boxes of costela shipped by invoice 1101 come from a slaughtered animal's quarters: the
// receipts end with their traceability page and the invoice's receipt carries no payment receipt.
TEST_F(ComprovantesTest, BatchesFromTheSlaughterEndTheReceiptWithTheirTraceability)
{
    S("INSERT INTO erp_pec.grupo_especie (id_grupo_especie, descricao) VALUES (8061, 'Bovino') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_pec.ordem_compra_gado (id_ordem_compra_gado) VALUES (8061) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_grupo_especie) VALUES (8061, 8061, 8061)"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) VALUES"
      " (8061, TIMESTAMP '2026-12-15 05:30:00', 3, 8061) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate) VALUES (80611, 8061, 17),"
      " (80612, 8061, 18), (80613, 8061, 9) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, quantidade) VALUES"
      " (80611, 'CX-80611', 6201, 1), (80612, 'CX-80612', 6201, 1), (80613, 'CX-80613', 6201, 1) ON CONFLICT DO NOTHING");
    // The second box holds quarters of two animals: the first slaughtered names it. The third has
    // no slaughter record and is not listed.
    S("INSERT INTO erp_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate) VALUES (80611, 80611, 80611),"
      " (80612, 80612, 80612), (80613, 80612, 80613) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso,"
      " valor_unitario) VALUES (80611, 80061, 6201, 2, 36, 20) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso) VALUES"
      " (80611, 80611, 80611, 17.95), (80612, 80611, 80612, 18.05), (80613, 80611, 80613, 18.00) ON CONFLICT DO NOTHING");
    struct Limpa {
        ~Limpa()
        {
            S("DELETE FROM erp_ven.item_saida_produto_lote WHERE id_item_saida_produto = 80611");
            S("DELETE FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = 80611");
        }
    } limpa;
    NoConsole({1101}, [&](TF_eDoc &f) { ImprimeComprovante(f); });
    ASSERT_EQ(saida.arquivos.size(), 1);
    const QStringList paginas = Paginas(saida.arquivos.first());
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_FALSE(paginas.first().contains(QStringLiteral("RECIBO"))) << paginas.first().toStdString();
    EXPECT_EQ(paginas.last(), QStringLiteral("Rastreabilidade NF 1101 8061 - Mercado Serra Gaucha Ltda "
                                             "Espécie Seq. Abate Data Abate Qtde Produto Peso Vlr. Unit. Valor "
                                             "Bovino 9 15/12/2026 1 10101 - Costela bovina em caixa 18 kg 18,050 20,00 361,00 "
                                             "Bovino 17 15/12/2026 1 10101 - Costela bovina em caixa 18 kg 17,950 20,00 359,00"));
}

// 27 item lines: three receipts of 13, 13 and 1 lines, numbered 1 to 3 of 3, the totals only on
// the third; two receipts per sheet, "1a. Via" and "2a. Via".
TEST_F(ComprovantesTest, AnInvoiceWithMoreLinesThanAReceiptTakesSeveralReceipts)
{
    S("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, unidade_medida,"
      " quantidade, valor_unitario, valor_total)"
      " SELECT 80069000 + n, 8006001, n, '3' || lpad(n::text, 4, '0'), 'Corte ' || n, 'KG', 1, 10, 10"
      "   FROM generate_series(3, 27) n");
    S("UPDATE erp_ven.parametros SET imprime_recibo_pgto_entrega = 0 WHERE codigo_empresa = 1");
    NoConsole({1101}, [&](TF_eDoc &f) { ImprimeComprovante(f); });
    ASSERT_EQ(saida.arquivos.size(), 1);
    const QStringList folhas = Paginas(saida.arquivos.first());
    ASSERT_EQ(folhas.size(), 2);
    EXPECT_TRUE(folhas.at(0).contains(QStringLiteral("Pag. 1/3 1a. Via"))) << folhas.at(0).toStdString();
    EXPECT_TRUE(folhas.at(0).contains(QStringLiteral("Pag. 2/3 2a. Via"))) << folhas.at(0).toStdString();
    EXPECT_TRUE(folhas.at(1).contains(QStringLiteral("Pag. 3/3 1a. Via"))) << folhas.at(1).toStdString();
    EXPECT_EQ(folhas.at(0).count(QStringLiteral("Corte ")), 24);  // lines 3 to 26
    EXPECT_FALSE(folhas.at(0).contains(QStringLiteral("Itens:")));
    EXPECT_TRUE(folhas.at(1).contains(QStringLiteral("30027 Corte 27 0 1,000 KG 10,00 0,00 10,00")));
    EXPECT_TRUE(folhas.at(1).contains(QStringLiteral("Itens: 27 Volumes: 0 Peso: 161,000 Total: 2.589,85")));
    EXPECT_FALSE(folhas.at(1).contains(QStringLiteral("RECIBO")));
}

TEST_F(ComprovantesTest, BlockingInvoicesAndTheDialogsChoices)
{
    // An invoice still in typing, issued normally: named, nothing printed; the same invoice of a
    // category of documents without fiscal validity does not block.
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 8006002");
    NoConsole({1101, 1102}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Os Documentos 1102 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!"))
            .withType(mtWarning);
        click(QStringLiteral("btnComprovantePy"));
        EXPECT_TRUE(saida.arquivos.isEmpty());

        S("UPDATE erp_ven.categoria_pedido SET gera_doc_sem_validade_fiscal = 1 WHERE sequencial_categoria_pedido = 8001");
        // No option ticked keeps the dialog open; Sair prints nothing.
        dialogs.expectModal<TF_eDoc_Impressao_Comprovantes>([&](TF_eDoc_Impressao_Comprovantes &d) {
            EXPECT_TRUE(d.cbxComprovanteEntrega->Checked());
            EXPECT_TRUE(d.cbxRelacaoCanhotos->Checked());
            d.cbxComprovanteEntrega->SetChecked(false);
            d.cbxRelacaoCanhotos->SetChecked(false);
            dialogs.expectMessage(QStringLiteral("Não foi selecionado uma opção para impressão!")).withType(mtWarning);
            click(QStringLiteral("B_Visualiza"), &d);
            EXPECT_EQ(d.ModalResult(), mrNone);
            click(QStringLiteral("B_Sair"), &d);
        });
        click(QStringLiteral("btnComprovantePy"));
        EXPECT_TRUE(saida.arquivos.isEmpty());

        // Both options printed: the receipts of both invoices, then the stub list.
        dialogs.expectModal<TF_eDoc_Impressao_Comprovantes>([&](TF_eDoc_Impressao_Comprovantes &d) {
            click(QStringLiteral("B_Imprime"), &d);
        });
        click(QStringLiteral("btnComprovantePy"));
    });
    ASSERT_EQ(saida.arquivos.size(), 2);
    const QStringList recibos = Paginas(saida.arquivos.at(0));
    ASSERT_EQ(recibos.size(), 1);
    EXPECT_TRUE(recibos.first().contains(QStringLiteral("NF 1101")));
    EXPECT_TRUE(recibos.first().contains(QStringLiteral("NF 1102")));
    const QStringList canhotos = Paginas(saida.arquivos.at(1));
    ASSERT_EQ(canhotos.size(), 1);
    EXPECT_TRUE(canhotos.first().startsWith(QStringLiteral("Relação de Canhotos"))) << canhotos.first().toStdString();
    EXPECT_TRUE(canhotos.first().contains(QStringLiteral("No. 1101 SÉRIE : 1"))) << canhotos.first().toStdString();
    EXPECT_TRUE(canhotos.first().contains(QStringLiteral("No. 1102 SÉRIE : 1"))) << canhotos.first().toStdString();
}

// The standard trade bill ("PADRAO") of the open title of invoice 1101 (key list 8); a settled
// title has none.
TEST_F(ComprovantesTest, StandardTradeBillOfTheOpenTitles)
{
    S("UPDATE erp_mat.nota_saida SET data_emissao = TIMESTAMP '2026-12-18 07:00:00' WHERE sequencial_nota_saida = 80061");
    LimpaClausulaIn(8);
    InsereClausulaIn(8, qint64(80061));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("duplicata.pdf"));
    {
        edoc::TRelatorioDuplicata duplicata;
        ASSERT_EQ(duplicata.QuantidadeDuplicatas(), 1);
        erp::relatorio::GravaPDF(duplicata, pdf);
    }
    EXPECT_EQ(Paginas(pdf), QStringList{QStringLiteral(
                                "Frigorífico Demonstração Ltda CNPJ: 11.222.333/0001-81 DUPLICATA "
                                "Nota Fiscal: 1101 Emissão: 18/12/2026 Valor da Nota: R$ 2.414,85 "
                                "Duplicata Nº: 1101-1 Valor: R$ 1.207,43 Vencimento: 17/01/2027 "
                                "Sacado: Mercado Serra Gaucha Ltda CNPJ/CPF: 87.654.321/0001-98 "
                                "Endereço: Rua Sinimbu, 1200 - Centro Praça de Pagamento: Caxias do Sul - RS - CEP 95020000 "
                                "Valor por extenso: mil duzentos e sete reais e quarenta e três centavos "
                                "Reconheço(emos) a exatidão desta duplicata de venda mercantil, na importância acima, que pagarei(emos) "
                                "a Frigorífico Demonstração Ltda ou à sua ordem na praça e vencimento indicados. "
                                "Em ____/____/______ _______________________________________ Assinatura do Sacado")});
    S("UPDATE erp_fin.titulo_receber SET data_baixa = DATE '2026-12-20' WHERE sequencial_titulo_receber = 80611");
    edoc::TRelatorioDuplicata baixada;
    EXPECT_EQ(baixada.QuantidadeDuplicatas(), 0);
}

// An incoming return invoice of client 8061 and, for the pending stubs, four more invoices of
// that client and one of another: `dias` days since each left.
void NotasDoCliente()
{
    S("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, especie,"
      " serie, data_emissao, codigo_empresa, nome_dest, dest_documento) VALUES"
      " (8106901, 'A', 1, 0, 1301, 'NF', '1', TIMESTAMP '2026-12-18 10:00:00', 1, 'Mercado Serra Gaucha Ltda', '87654321000198')"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_saida)"
      " VALUES (81069, 80061, 80061) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie,"
      " valor_total, id_boletim_ocorrencia_dev) VALUES (810691, 1, 8106901, 1301, '1', 345.60, 81069) ON CONFLICT DO NOTHING");
    struct Nota {
        int numero, cliente, dias;
        const char *situacao, *canhoto;
    };
    // 1901 pending; 1902 its stub came back; 1903 cancelled; 1904 too recent; 1905 another client.
    for (const Nota &n : {Nota{1901, 8061, 12, "A", nullptr}, Nota{1902, 8061, 30, "A", "C-77"}, Nota{1903, 8061, 30, "C", nullptr},
                          Nota{1904, 8061, 9, "A", nullptr}, Nota{1905, 8099, 30, "A", nullptr}}) {
        S(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento,"
                         " especie, serie, data_emissao, codigo_empresa, nome_dest, dest_documento, valor_total) VALUES"
                         " (81%1, '%2', 1, 1, %1, 'NF', '1', current_date - %3, 1, 'Cliente %4', '87654321000198', 100)"
                         " ON CONFLICT DO NOTHING").arg(n.numero).arg(QLatin1String(n.situacao)).arg(n.dias).arg(n.cliente));
        S(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, situacao, nota_saida,"
                         " serie, data_emissao, data_saida, codigo_cliente, numero_canhoto_devolvido) VALUES"
                         " (82%1, 1, 81%1, 'G', %1, '1', current_date - %2, current_date - %2, %3, %4) ON CONFLICT DO NOTHING")
              .arg(n.numero).arg(n.dias).arg(n.cliente).arg(n.canhoto ? QStringLiteral("'%1'").arg(QLatin1String(n.canhoto)) : QStringLiteral("NULL")));
    }
}

// "Documentos" on an incoming return invoice: the voucher while the credit is unused, then the
// pending stubs of the clients of the console's load lists.
TEST_F(ComprovantesTest, DocumentsOfAReturnShowTheVoucherAndThePendingStubs)
{
    NotasDoCliente();
    S("UPDATE erp_ven.parametros SET imprime_canhoto_pendente_fat = 1, canhoto_pendente_dias = 10 WHERE codigo_empresa = 1");
    struct Caso {
        const char *opcao;
        int utilizado;
        bool voucher;
    };
    for (const Caso &c : {Caso{"C", 0, true}, Caso{"C", 1, false}, Caso{"T", 0, false}}) {
        SCOPED_TRACE(std::string(c.opcao) + std::to_string(c.utilizado));
        S(QStringLiteral("UPDATE erp_ven.boletim_ocorrencia_dev SET opcao_devolucao = '%1', voucher_utilizado = %2"
                         " WHERE id_boletim_ocorrencia_dev = 81069").arg(QLatin1String(c.opcao)).arg(c.utilizado));
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8006));
        QStringList vistos;
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            auto guarda = [&](TF_Preview &p) {
                const QString pdf = saida.pasta.filePath(QStringLiteral("visto%1.pdf").arg(vistos.size()));
                erp::relatorio::GravaPDF(*p.Relatorio(), pdf);
                vistos << Paginas(pdf).join(QStringLiteral(" | "));
                p.Close();
            };
            if (c.voucher)
                dialogs.expectModal<TF_Preview>(guarda);
            dialogs.expectModal<TF_Preview>(guarda);
            edoc::TDocumentosConsole(f).btnDocumentosClick(nullptr);
            f.Close();
        });
        F_eDoc->gerenciarNFe(8106901);
        F_eDoc->Free();
        ASSERT_EQ(vistos.size(), c.voucher ? 2 : 1);
        if (c.voucher) {
            EXPECT_EQ(vistos.first(), QStringLiteral("Frigorífico Demonstração Ltda VOUCHER Número Nota Entrada: 1301 Série: 1 "
                                                     "Cupom: 1101 Série: 1 Número Voucher: 810691 R$ 345,60"));
        }
        EXPECT_TRUE(vistos.last().startsWith(QStringLiteral("Relação de Canhotos"))) << vistos.last().toStdString();
        EXPECT_TRUE(vistos.last().contains(QStringLiteral("No. 1901 "))) << vistos.last().toStdString();
        for (const char *fora : {"No. 1902", "No. 1903", "No. 1904", "No. 1905", "No. 1101"})
            EXPECT_FALSE(vistos.last().contains(QLatin1String(fora))) << fora;
        EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave IN (7, 8, 9)").toInt(), 0);
    }
    // Every selected return gets its voucher, not only the last one.
    S("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_saida,"
      " opcao_devolucao) VALUES (81070, 80062, 80062, 'C') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie,"
      " valor_total, id_boletim_ocorrencia_dev) VALUES (810692, 1, 8106902, 1302, '1', 99.90, 81070) ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.boletim_ocorrencia_dev SET opcao_devolucao = 'C', voucher_utilizado = 0 WHERE id_boletim_ocorrencia_dev = 81069");
    LimpaClausulaIn(1);
    InsereClausulaIn(1, qint64(8106901));
    InsereClausulaIn(1, qint64(8106902));
    {
        edoc::TRelatorioVoucher vouchers;
        EXPECT_EQ(vouchers.QuantidadePaginas(), 2);
        const QString pdf = saida.pasta.filePath(QStringLiteral("vouchers.pdf"));
        erp::relatorio::GravaPDF(vouchers, pdf);
        const QStringList paginas = Paginas(pdf);
        ASSERT_EQ(paginas.size(), 2);
        EXPECT_TRUE(paginas.last().contains(QStringLiteral("Número Nota Entrada: 1302 Série: 1 Cupom: 1102 Série: 1 "
                                                           "Número Voucher: 810692 R$ 99,90")))
            << paginas.last().toStdString();
    }

    // Nothing of a company the user may not see; nothing of a company that does not print the list.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    EXPECT_EQ(edoc::TRelatorioCanhotos(edoc::TRelatorioCanhotos::Origem::Pendentes).QuantidadeCanhotos(), 1);
    S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) VALUES (upper(session_user), 2)");
    EXPECT_EQ(edoc::TRelatorioCanhotos(edoc::TRelatorioCanhotos::Origem::Pendentes).QuantidadeCanhotos(), 0);
    S("DELETE FROM erp.empresa_usuario WHERE username = upper(session_user)");
    S("UPDATE erp_ven.parametros SET imprime_canhoto_pendente_fat = 0 WHERE codigo_empresa = 1");
    EXPECT_EQ(edoc::TRelatorioCanhotos(edoc::TRelatorioCanhotos::Origem::Pendentes).QuantidadeCanhotos(), 0);
}

}  // namespace
