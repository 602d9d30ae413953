// The settlements of payable titles as the payables screens read them: the payment history with
// its amounts per currency and printout, the receipts of one day (layouts C and D) and with the
// payment lines (F), and the record's rules that read contracts, enrolments, parameters and the
// approval trail.
#include "ComCtrls.h"
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Menus.h"
#include "DateTime.h"
#include "StdCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ContextoNotaEntrada.h"
#include "HistoricoPagamento.h"
#include "LeituraPdf.h"
#include "ReciboPagamento.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_Relatorio_Default.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ModalidadeTitulo.h"
#include "U_Titulo_Pagar_Recibo.h"
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "U_PesquisaGlobal5.h"
#include "UiDataBaseFixture.h"

#include <QTemporaryDir>

using namespace erp::test;

namespace {

class Liquidacoes : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_fin.titulo_pagar, erp_fin.pagamento_titulo, erp_fin.pagamento_fatura, "
              "erp_fin.estorno_pagamento, erp_fin.estorno_pagamento_titulo, erp_fin.movimento_bancario, "
              "erp_fin.conta_corrente, erp_fin.banco, erp_fin.tipo_baixa, erp_fin.especie_titulo, "
              "erp_fin.especie_titulo_usuario, erp_mat.fornecedor, erp_fis.empresa, erp.config_erp, erp_fin.indice, "
              "erp_fin.cotacao_indice, erp_rh.funcionario, erp_fin.titulo_pagar_aprovacao, erp_fin.parametros, "
              "erp_fin.parametros_empenho, erp_fin.custo_titulo_pagar, erp_fin.contrato, erp_fin.tipo_contrato, "
              "erp_fin.contrato_cambio, erp_acad.matricula, erp_acad.serie, erp_acad.curso, "
              "erp_fin.liberacao_vencimento_pagar, erp_fin.historico_ocorrencia, erp_fin.ocorrencia_pagar");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cidade) VALUES (1, 'Frigorífico', 'Lins'), "
              "(2, 'Filial', 'Bauru')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, situacao, cgc, tipo_pessoa) VALUES "
              "(10, 'Fornecedor Dez', 'A', '11444777000161', 'J'), (11, 'Fornecedor Onze', 'A', NULL, 'F')");
        Local("INSERT INTO erp_fin.especie_titulo VALUES (1, 'DUP', 'Duplicata')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario SELECT 1, upper(session_user)");
        Local("INSERT INTO erp.config_erp (moeda_nacional, moeda_estrangeira1) VALUES (1, 2)");
        Local("INSERT INTO erp_fin.indice VALUES (1, 'Real', NULL, 'R$'), (2, 'Dólar', NULL, 'US$'), (3, 'Euro', NULL, '€')");
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, username, visualizar_titulo_pagar) "
              "VALUES (1, upper(session_user), 1)");
        Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (341, 'Itaú')");
        Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_agencia, numero_conta) "
              "VALUES (5, 341, '1234', '5678')");
        Local("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, pagar) VALUES (1, 'TED', 'B', 1), "
              "(2, 'Compensação', 'V', 1), (29, 'Transferência', 'B', 1), (3, 'Cheque', 'C', 1)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void Titulo(int chave, const QString &extra = {})
    {
        Local(QString("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                      "numero_titulo, valor, origem, sequencial_especie_titulo, data_emissao, data_vencimento_original, "
                      "data_vencimento, usuario_criacao, situacao_aprovacao, codigo_indice) VALUES (%1, 1, 10, 'T%1', 300, "
                      "'D', 1, current_date - 20, current_date + 5, current_date + 5, upper(session_user), 'N', 1)")
                  .arg(chave));
        if (!extra.isEmpty())
            Local(QString("UPDATE erp_fin.titulo_pagar SET %1 WHERE sequencial_titulo_pagar = %2").arg(extra).arg(chave));
    }
    // A title payment of `valor` by a bank movement of account 5 `dias` days ago.
    void Pagamento(int titulo, int movimento, int dias, const QString &valor, int tipo = 1, int moeda = 1,
                   const QString &modalidade = "NULL", const QString &observacao = "NULL")
    {
        Local(QString("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, "
                      "codigo_especie_movimento, documento, valor, data, situacao) VALUES (%1, 5, 'TED', '%1', %2, "
                      "current_date - %3, 'C')").arg(movimento).arg(valor).arg(dias));
        Local(QString("INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, "
                      "sequencial_titulo_pagar, valor_bruto, acrescimo1, desconto1, valor_liquido, codigo_tipo_baixa, data, "
                      "moeda_pagamento, id_titulo_pagar_modalidade, observacao, usuario, data_criacao) VALUES "
                      "(%1, %1, %2, %3, 0, 0, %3, %4, current_date - %5, %6, %7, %8, 'CAIXA', now())")
                  .arg(movimento).arg(titulo).arg(valor).arg(tipo).arg(dias).arg(moeda).arg(modalidade, observacao));
    }
    QDate Hoje() { return Local("SELECT current_date").toDate(); }
};

}  // namespace

TEST_F(Liquidacoes, HistoryJoinsPaymentsInvoiceSettlementsAndReversals)
{
    Titulo(1);
    Pagamento(1, 100, 5, "100");
    Local("UPDATE erp_fin.pagamento_titulo SET acrescimo1 = 2, desconto1 = 1, valor_liquido = 101");
    Local("INSERT INTO erp_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data, "
          "valor_bruto, valor_liquido) VALUES (1, 1, 2, current_date - 3, 50, 50)");
    // a payment of 40 made 4 days ago and reversed 2 days ago
    Local("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, "
          "codigo_especie_movimento, documento, valor, data) VALUES (101, 5, 'TED', '101', 40, current_date - 4), "
          "(102, 5, 'EST', '102', 40, current_date - 2)");
    Local("INSERT INTO erp_fin.estorno_pagamento VALUES (1, 101, 102, current_date - 2, 'CAIXA', now())");
    Local("INSERT INTO erp_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar, codigo_tipo_baixa, "
          "valor_bruto, valor_liquido, moeda_pagamento) VALUES (1, 1, 1, 40, 40, 1)");
    // paid in dollars through a payment-modality row
    Pagamento(1, 103, 1, "30", 1, 2, "9");

    const HistoricoPagamento h = LeHistoricoPagamento(1, Hoje());
    ASSERT_EQ(h.Linhas.size(), 5);
    QStringList resumo;
    for (const LinhaHistoricoPagamento &l : h.Linhas)
        resumo << QStringList{QString::number(l.Estorno), l.Documento, l.Banco, l.Cifra, QString::number(l.Liquido.toDouble(), 'f', 2),
                              l.Conciliado}.join('|');
    EXPECT_EQ(resumo, (QStringList{"0|(TED) 100|341|R$|101.00|*", "0|(TED) 101|341|R$|40.00|",
                                   "0|(DUP) T1|0|R$|50.00|", "1|(EST) 102|341|R$|40.00|", "0|(TED) 103|341|US$|30.00|*"}));
    EXPECT_EQ(h.Linhas[0].Acrescimos, Currency::fromCents(200));
    EXPECT_EQ(h.Linhas[0].Descontos, Currency::fromCents(100));
    EXPECT_EQ(h.Linhas[0].Agencia, "1234");
    EXPECT_EQ(h.ValorLiquidado, Currency::fromCents(18100)) << "the reversal cancels the payment it reverses";
    // What is left of the 300,00 after the settlements that stand. Each settles its amount plus
    // its discount, less its interest and fine: the first one paid 101,00 with 2,00 of interest
    // and a 1,00 discount, so it settled 101 + 1 - 2 = 100,00 of the title; the invoice
    // settlement 50,00 and the dollar payment 30,00; the reversed payment no longer stands.
    // 300 - (100 + 50 + 30) = 120,00.
    EXPECT_EQ(h.ValorAberto, Currency::fromCents(12000));
    // outside any payment-modality row: 100 + 40 + 50 - 40
    EXPECT_EQ(ValorBaixadoSemModalidade(1, Hoje()), Currency::fromCents(15000));
    EXPECT_TRUE(LeHistoricoPagamento(2, Hoje()).Linhas.isEmpty());
}

// One open value through every reader of it: the open-value function, the payment history (and
// the editor's "Em Aberto"), the payment-data checks and the incoming invoice's due dates.
//  - Title 1 of 3.000,00, due 3 days ago with a 60,00 fine and 1,00 a day of interest: 3.063,00
//    today. 900,00 paid today with a 100,00 discount settle 1.000,00 of it and none of the charges:
//    2.063,00 open (not 2.163,00, which would leave the discount open for the clerk to pay again).
//  - Title 2 of € 12.500,00 (index 3; the national currency is index 1) with € 5.000,00 paid:
//    € 7.500,00 open, in reais at today's rate of 5,578: 7.500 x 5,578 = 41.835,00.
TEST_F(Liquidacoes, OpenValueIsOneFigureThroughEveryReader)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
          "valor_total) VALUES (9377, 1, 10, 88123, 15500) ON CONFLICT DO NOTHING");
    Titulo(1, "valor = 3000, data_vencimento_original = current_date - 3, data_vencimento = current_date - 3, multa = 60, "
              "valor_mora_diaria = 1, sequencial_nota_entrada = 9377");
    Pagamento(1, 100, 0, "900");
    Local("UPDATE erp_fin.pagamento_titulo SET desconto1 = 100, valor_bruto = 1000 WHERE sequencial_pagamento_titulo = 100");
    Titulo(2, "valor = 12500, codigo_indice = 3, data_vencimento_original = current_date + 30, "
              "data_vencimento = current_date + 30, sequencial_nota_entrada = 9377");
    Pagamento(2, 101, 1, "5000", 1, 3);
    Local("INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (3, current_date - 1, 5.5), "
          "(3, current_date, 5.578)");

    struct { int titulo; qint64 centavos; } casos[] = {{1, 206300}, {2, 750000}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        const Currency esperado = Currency::fromCents(c.centavos);
        EXPECT_EQ(Local(QString("SELECT round(erp_fin.pkg_titulo_pagar__valor_aberto(%1, localtimestamp(0)) * 100)::bigint")
                            .arg(c.titulo)).toLongLong(), c.centavos);
        EXPECT_EQ(LeHistoricoPagamento(c.titulo, Hoje()).ValorAberto, esperado);
        EXPECT_DOUBLE_EQ(pagamento::ContextoDaModalidade(pagamento::NovaModalidade(c.titulo, 341)).valorAberto,
                         esperado.toDouble());
    }
    // The history says the foreign title's currency and its conversion.
    EXPECT_EQ(TextoEmAberto(LeHistoricoPagamento(1, Hoje())), "2.063,00");
    const HistoricoPagamento euro = LeHistoricoPagamento(2, Hoje());
    EXPECT_EQ(euro.ValorAbertoNacional, Currency::fromCents(4183500));
    EXPECT_EQ(TextoEmAberto(euro), QString::fromUtf8("€ 7.500,00 = R$ 41.835,00 à cotação de 5,5780"));

    // The invoice's due dates: open and settled, the two adding up to what the title costs today
    // (2.063,00 + 1.000,00 = 3.063,00; 7.500,00 + 5.000,00 = 12.500,00).
    auto *f = new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(nullptr);
    f->pb_Sequencial_Nota_Entrada = 9377;
    f->FormShow(f);
    QStringList linhas;
    for (f->Q_VencimentosNotaEntrada.First(); !f->Q_VencimentosNotaEntrada.Eof(); f->Q_VencimentosNotaEntrada.Next())
        linhas << QString("%1|%2|%3").arg(f->Q_VencimentosNotaEntrada.FieldByName("CHAVE")->AsString(),
                                          f->Q_VencimentosNotaEntrada.FieldByName("ABERTO")->AsString(),
                                          f->Q_VencimentosNotaEntrada.FieldByName("LIQUIDADO")->AsString());
    EXPECT_EQ(linhas, (QStringList{"1|2063|1000", "2|7500|5000"}));
    delete f;

    // The receivables side reads a receipt the same way: 900,00 received with a 100,00 discount
    // settle 1.000,00 (its gross) of a title of 3.000,00: 2.000,00 open.
    Local("DELETE FROM erp_fin.recebimento_titulo WHERE sequencial_titulo_receber = 9901");
    Local("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 9901");
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, valor, data_emissao, "
          "data_vencimento) VALUES (9901, 1, 'R-1', 3000, current_date - 10, current_date + 5)");
    Local("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, valor_bruto, "
          "valor_liquido, desconto1, data) VALUES (9901, 9901, 1000, 900, 100, current_date - 1)");
    EXPECT_EQ(Local("SELECT round(erp_fin.pkg_titulo_receber__valor_aberto(9901, localtimestamp(0)) * 100)::bigint").toLongLong(),
              200000);
}

TEST_F(Liquidacoes, SettledAmountsPerCurrencyAndTheirCaptions)
{
    Titulo(1);
    Pagamento(1, 100, 5, "100");
    Pagamento(1, 101, 4, "30", 1, 2);
    Local("INSERT INTO erp_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data, "
          "valor_bruto, valor_liquido) VALUES (1, 1, 2, current_date - 3, 50, 50)");
    ResumoLiquidado r = LeResumoLiquidado(1);
    EXPECT_EQ(r.Nacional, Currency::fromCents(15000));
    EXPECT_EQ(r.Estrangeira1, Currency::fromCents(3000));
    EXPECT_EQ(r.CifraNacional, "R$");
    EXPECT_EQ(r.CifraInternacional1, "US$");
    LegendasResumo l = LegendasDoResumo(r, "R$", false);
    EXPECT_EQ(l.Estrangeira1, "Liquidado (US$) ");
    EXPECT_TRUE(l.Estrangeira2.isEmpty());

    // a title in the first foreign currency: its invoice settlements count there, not as national
    Titulo(2, "codigo_indice = 2");
    Local("INSERT INTO erp_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data, "
          "valor_bruto, valor_liquido) VALUES (2, 2, 2, current_date, 20, 20)");
    r = LeResumoLiquidado(2);
    EXPECT_EQ(r.Nacional, Currency());
    EXPECT_EQ(r.Estrangeira1, Currency::fromCents(2000));
    EXPECT_EQ(LegendasDoResumo(r, "US$", true).Estrangeira1, "Liquidado (US$) ");

    // the two payment currencies are taken in the order they were paid, whatever the row order
    Titulo(3);
    Pagamento(3, 200, 1, "7", 1, 2);
    Pagamento(3, 199, 2, "9", 1, 3);
    Local("UPDATE erp.config_erp SET conta_moeda_internacional = 1");
    r = LeResumoLiquidado(3);
    EXPECT_EQ(r.CifraInternacional1, QString::fromUtf8("€"));
    EXPECT_EQ(r.Estrangeira1, Currency::fromCents(900));
    EXPECT_EQ(r.Estrangeira2, Currency::fromCents(700));

    // no foreign currency at all: both foreign lines hidden
    ResumoLiquidado nacional;
    nacional.CifraNacional = "R$";
    l = LegendasDoResumo(nacional, "R$", false);
    EXPECT_TRUE(l.Estrangeira1.isEmpty() && l.Estrangeira2.isEmpty());
    nacional.CifraEstrangeira1 = "US$";
    EXPECT_EQ(LegendasDoResumo(nacional, "R$", false).Estrangeira1, "Liquidado (US$) ");
}

TEST_F(Liquidacoes, PrintedHistoryOrNothingToPrint)
{
    Titulo(1);
    Titulo(2);
    Pagamento(1, 100, 5, "100");
    Pagamento(1, 101, 4, "30", 1, 2);
    dialogs.expectMessage("Não há Dados para Imprimir! ");
    ImprimeHistoricoPagamento(2);
    dialogs.verify();
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) { click("B_Sair"); });
    ImprimeHistoricoPagamento(1);
    dialogs.verify();

    const ResumoLiquidado r = LeResumoLiquidado(1);
    CabecalhoHistorico c;
    c.Empresa = "Frigorífico";
    c.Numero = "T1";
    c.Fornecedor = "Fornecedor Dez";
    c.Valor = Currency::fromCents(30000);
    TRelatorioHistoricoPagamento rel(c, LeHistoricoPagamento(1, Hoje()), r, LegendasDoResumo(r, "R$", false));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("historico.pdf");
    erp::relatorio::GravaPDF(rel, pdf);
    const QString texto = TextoPdf(pdf).simplified();
    for (const char *esperado : {"Histórico Pagamento", "N° Título: T1", "Fornecedor: Fornecedor Dez", "(TED) 100",
                                 "Liquidado (US$)", "Em Aberto", "300,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(Liquidacoes, ReceiptsOfOneDayDescribeItsPayments)
{
    Titulo(1);                                          // paid twice today, still open
    Titulo(3, "data_baixa = current_date");             // paid three times today, settled
    Titulo(4, "data_baixa = current_date");             // one transfer today
    Titulo(5, "codigo_fornecedor = 11");                // never paid
    Pagamento(1, 100, 0, "60");
    Pagamento(1, 101, 0, "40", 1, 1, "NULL", "'primeira parte'");
    Pagamento(3, 102, 0, "10", 3, 1, "NULL", "'cheque'");
    Pagamento(3, 103, 0, "20");
    Pagamento(3, 104, 0, "30", 1, 1, "NULL", "'final'");
    Pagamento(4, 105, 0, "5", 29);
    Pagamento(4, 106, 9, "1");                          // another day: not in this receipt
    Local("UPDATE erp.config_erp SET imprime_recibo_pagar = 'LAYOUT_C'");
    LimpaClausulaIn(0);
    for (int t : {1, 3, 4, 5})
        InsereClausulaIn(0, qint64(t));

    QList<ReciboParte> recibos = LeRecibosParte(Hoje(), true);
    ASSERT_EQ(recibos.size(), 2) << "the supplier's settled and open titles paid today";
    EXPECT_TRUE(recibos[0].BaixaLiquidada);
    EXPECT_EQ(recibos[0].Numeros, "T3, T4");
    EXPECT_EQ(recibos[1].Numeros, "T1");
    EXPECT_EQ(recibos[0].ValorTitulo, Currency::fromCents(90000)) << "words of all the party's titles";
    EXPECT_EQ(recibos[0].Cnpj, "11.444.777/0001-61");

    ReciboParte c = recibos[0];
    PreparaReciboDoDia(c, Hoje(), 4);
    EXPECT_EQ(c.ValorRecibo, Currency::fromCents(16500));
    EXPECT_EQ(c.TextoReferente, "referente ao pagamento parcial do(s):") << "T1, paid twice, is still open";
    ASSERT_EQ(c.Descricoes.size(), 4);
    EXPECT_EQ(c.Descricoes[0], QString::fromUtf8("TED Nº 100 do Banco 341 - Itaú no valor de R$ 60,00"));
    EXPECT_TRUE(c.Descricoes.filter("Transferência").isEmpty());
    ASSERT_EQ(c.Observacoes.size(), 3);
    EXPECT_EQ(c.Observacoes[0], std::make_pair(QString::fromUtf8("Título No. T1: "), QString("primeira parte")));
    EXPECT_EQ(c.Observacoes[2], std::make_pair(QString(" "), QString("final")));
    ReciboParte d = recibos[0];
    PreparaReciboDoDia(d, Hoje(), -1);
    ASSERT_EQ(d.Descricoes.size(), 6);
    EXPECT_EQ(d.Descricoes.last(), QString::fromUtf8("Transferência do Banco 341 - Itaú"))
        << "type 29 has no document, one payment that day carries no value";

    // settled with its only payment on its settlement day: a total payment
    LimpaClausulaIn(0);
    InsereClausulaIn(0, qint64(4));
    Local("DELETE FROM erp_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 4 AND data < current_date");
    ReciboParte t = LeRecibosParte(Hoje(), true).first();
    PreparaReciboDoDia(t, Hoje(), 4);
    EXPECT_EQ(t.TextoReferente, "referente ao pagamento total do(s):");

    // from the list's button: the day of the title's last payment is proposed
    LimpaClausulaIn(0);
    dialogs.expectModal<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento &f) {
        EXPECT_EQ(DateTimeToQDate(f.data_pagamento->Date()), Hoje());
        f.data_pagamento->Clear();
        click("B_OK");
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.data_pagamento->SetDate(QDateToDateTime(Hoje()));
        click("B_OK");
    });
    dialogs.expectMessage("Informe uma data válida !");
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) { click("B_Sair"); });
    ImprimeReciboPagar({1, 3, 4}, 1);
    dialogs.verify();

    dialogs.expectMessage("Não existe Pagamento nesta data!");
    ImprimeReciboPagar({5}, 5);
    dialogs.verify();

    dialogs.expectModal<TF_Titulo_Pagar_DataPagamento>(mrCancel);
    ImprimeReciboPagar({1}, 1);
    dialogs.verify();
}

TEST_F(Liquidacoes, ReceiptWithPaymentLinesAndWhatWasPaid)
{
    Titulo(1, "data_baixa = current_date");
    Titulo(2, "observacao = 'saldo em aberto'");
    Titulo(5, "codigo_fornecedor = 11");
    Pagamento(1, 100, 1, "1234.5");
    Local("INSERT INTO erp_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data, "
          "valor_bruto, valor_liquido) VALUES (1, 2, 2, current_date, 50, 50)");
    Local("INSERT INTO erp_fin.ocorrencia_pagar VALUES (7, 'Abatimento', 1, 'N', 'A', 'A', 1, NULL)");
    Local("INSERT INTO erp_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, "
          "sequencial_titulo_pagar, complemento, data) VALUES (1, 7, 2, '15,5', current_date)");
    LimpaClausulaIn(0);
    for (int t : {1, 2, 5})
        InsereClausulaIn(0, qint64(t));
    EXPECT_EQ(ValorPagoParte("F", 10), Currency::fromCents(130000));
    EXPECT_EQ(ValorPagoParte("F", 11), Currency());
    const QStringList linhas = FormasPagamentoParte("F", 10);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Tipo: TED") + QString(27, ' ') + "  Documento: (TED) 100"))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith("Valor : 1.234,50")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].contains("(DUP) T2"));
    EXPECT_TRUE(linhas[2].contains("(OCOR.)") && linhas[2].endsWith("15,50")) << linhas[2].toStdString();

    Local("UPDATE erp.config_erp SET imprime_recibo_pagar = 'LAYOUT_F'");
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) { click("B_Sair"); });
    ImprimeReciboPagar({1, 2, 5}, 1);
    dialogs.verify();

    QList<ReciboParte> recibos = LeRecibosParte({}, false);
    ASSERT_EQ(recibos.size(), 3);
    for (ReciboParte &r : recibos) {
        r.ValorPago = r.ValorRecibo = ValorPagoParte(r.TipoParte, r.CodigoParte);
        r.FormasPagamento = FormasPagamentoParte(r.TipoParte, r.CodigoParte);
    }
    TReciboParte rel("LAYOUT_F", recibos);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("f.pdf");
    erp::relatorio::GravaPDF(rel, pdf);
    const QString aberto = TextoPdf(pdf, 2, 2).simplified();
    EXPECT_TRUE(aberto.contains("Por ser verdade, firmo o presente recibo. Local")
                || aberto.contains("Por ser verdade, firmo o presente recibo.")) << aberto.toStdString();
    EXPECT_FALSE(aberto.contains(QString::fromUtf8("irrevogável"))) << aberto.toStdString();
    EXPECT_TRUE(aberto.contains(QString::fromUtf8("Observação: saldo em aberto"))) << aberto.toStdString();
    EXPECT_TRUE(aberto.contains("Valor Recebido R$ 1.300,00")) << aberto.toStdString();
    EXPECT_TRUE(TextoPdf(pdf, 1, 1).contains(QString::fromUtf8("irrevogável")));

    Local("TRUNCATE erp_fin.pagamento_titulo, erp_fin.pagamento_fatura, erp_fin.historico_ocorrencia");
    dialogs.expectMessage("Não existe pagamento para o título T1!");
    ImprimeReciboPagar({1, 2}, 1);
}

// Layouts B and E: one receipt per party and settled state, with what was paid on the party's
// titles (payments and invoice settlements, not the titles' own paid column) and the words of
// the value of all the party's titles; a title owed to a customer prints the customer.
TEST_F(Liquidacoes, ReceiptsOfWhatThePartyPaidSplitIntoSettledAndOpen)
{
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, cidade, uf, fone) "
          "VALUES (9060, 'Cliente Sessenta', 'J', '11222333000181', 'Rua das Palmeiras', '12', 'Marília', 'SP', '1433330000') "
          "ON CONFLICT DO NOTHING");
    Titulo(1, "data_baixa = current_date");
    Titulo(2, "valor_pago = 999");
    Titulo(5, "codigo_cliente = 9060");
    Pagamento(1, 100, 1, "1234.5");
    Pagamento(5, 101, 1, "80");
    Local("INSERT INTO erp_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data, "
          "valor_bruto, valor_liquido) VALUES (1, 2, 2, current_date, 50, 50)");
    const QString vencimento = Local("SELECT to_char(current_date + 5, 'DD/MM/YYYY')").toString();
    for (const char *layout : {"LAYOUT_B", "LAYOUT_E"}) {
        SCOPED_TRACE(layout);
        Local(QStringLiteral("UPDATE erp.config_erp SET imprime_recibo_pagar = '%1'").arg(QLatin1String(layout)));
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("recibo.pdf");
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
            erp::relatorio::GravaPDF(*p.Relatorio(), pdf);
            click("B_Sair");
        });
        ImprimeReciboPagar({1, 2, 5}, 1);
        dialogs.verify();
        ASSERT_EQ(PaginasPdf(pdf), 3);
        // the customer sorts first; then the supplier's settled receipt, then its open one
        const QString cliente = TextoPdf(pdf, 1, 1).simplified();
        const QString liquidado = TextoPdf(pdf, 2, 2).simplified();
        const QString aberto = TextoPdf(pdf, 3, 3).simplified();
        for (const char *trecho : {"Valor Recebido R$ 80,00", "(trezentos reais)", "Título(s): T5", "Nome Cliente Sessenta",
                                   "Endereço Rua das Palmeiras, 12", "Cidade Marília", "CPF/CNPJ: 11.222.333/0001-81"})
            EXPECT_TRUE(cliente.contains(QString::fromUtf8(trecho))) << trecho << ": " << cliente.toStdString();
        // 1234,50 paid on T1 and 50,00 settled on T2; the words of T1 + T2 = 600,00
        for (const QString &via : {liquidado, aberto}) {
            EXPECT_TRUE(via.contains("Valor Recebido R$ 1.284,50")) << via.toStdString();
            EXPECT_TRUE(via.contains("(seiscentos reais)")) << via.toStdString();
            EXPECT_TRUE(via.contains("Nome Fornecedor Dez")) << via.toStdString();
            EXPECT_EQ(via.contains(QStringLiteral("Vencimento(s): ") + vencimento), QByteArray(layout) == "LAYOUT_E")
                << via.toStdString();
        }
        EXPECT_TRUE(liquidado.contains(QString::fromUtf8("Título(s): T1 "))) << liquidado.toStdString();
        EXPECT_TRUE(aberto.contains(QString::fromUtf8("Título(s): T2 "))) << aberto.toStdString();
    }
}

namespace {

// The record's rules that read other tables, through the list's query as the driving screens use it.
class RegrasTitulo : public Liquidacoes {
protected:
    void SetUp() override
    {
        Liquidacoes::SetUp();
        lista = CreateForm<TF_Titulo_Pagar>(Application);
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        Liquidacoes::TearDown();
    }
    void NovaLinha(const std::function<void(TQuery &)> &muda = {})
    {
        lista->AbreTitulos(0, 0, "S", "N", "N");
        TQuery &q = lista->Q_TituloPagar;
        q.Insert();
        q.FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
        q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("Fornecedor Dez");
        q.FieldByName("NUMERO_TITULO")->SetAsString("N-1");
        q.FieldByName("VALOR")->SetAsInteger(500);
        q.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(Date() + 5);
        q.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(Date() + 5);
        if (muda)
            muda(q);
    }
    // Saves the new row, or expects `mensagem` and the row still inserting.
    void Grava(const char *caso, const char *mensagem = nullptr)
    {
        TQuery &q = lista->Q_TituloPagar;
        if (mensagem) {
            dialogs.expectMessage(QString::fromUtf8(mensagem));
            EXPECT_THROW(q.Post(), EAbort) << caso;
            EXPECT_EQ(q.State(), dsInsert) << caso;
            q.Cancel();
        } else {
            EXPECT_NO_THROW(q.Post()) << caso;
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        dialogs.verify();
    }
    QPointer<TF_Titulo_Pagar> lista;
};

}  // namespace

namespace {

// What every reader of a payable title's open value shows: the open-value function, the list's
// "Vr. Aberto", the payment history (the editor's "Em Aberto"), the payment-data checks and the
// incoming invoice's due dates ("Aberto" and "Liquidado").
class LeitoresAberto : public RegrasTitulo {
protected:
    void Espera(int titulo, qint64 aberto, qint64 liquidado)
    {
        EXPECT_EQ(Local(QString("SELECT round(erp_fin.pkg_titulo_pagar__valor_aberto(%1, localtimestamp(0)) * 100)::bigint")
                            .arg(titulo)).toLongLong(), aberto);
        lista->AbreTitulos(0, titulo, "S", "N", "N");
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("VALOR_ABERTO")->AsCurrency(), Currency::fromCents(aberto));
        EXPECT_EQ(LeHistoricoPagamento(titulo, Hoje()).ValorAberto, Currency::fromCents(aberto));
        EXPECT_DOUBLE_EQ(pagamento::ContextoDaModalidade(pagamento::NovaModalidade(titulo, 341)).valorAberto,
                         Currency::fromCents(aberto).toDouble());
        auto *f = new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(nullptr);
        f->pb_Sequencial_Nota_Entrada = 9377;
        f->FormShow(f);
        EXPECT_TRUE(f->Q_VencimentosNotaEntrada.Locate("CHAVE", titulo));
        EXPECT_EQ(f->Q_VencimentosNotaEntrada.FieldByName("ABERTO")->AsCurrency(), Currency::fromCents(aberto));
        EXPECT_EQ(f->Q_VencimentosNotaEntrada.FieldByName("LIQUIDADO")->AsCurrency(), Currency::fromCents(liquidado));
        delete f;
    }
};

}  // namespace

// A late title paid partly with its charges, then paid what is shown. Title of 3.000,00 due 3 days
// ago, fine 60,00 and 1,00 a day of interest (on the whole face):
//  - yesterday 1.062,00 paid with 62,00 of charges, the fine and the interest of its 2 days late
//    (the day before and the day itself): 1.000,00 of the face settled;
//  - today the interest has run 2 days on 3.000,00 and 1 day on the 2.000,00 still open:
//    (2 x 3.000,00 + 1 x 2.000,00) x 1,00 / 3.000,00 = 2,67; with the fine 62,67, of which 62,00
//    was paid: 0,67 owed. Open 2.000,00 + 0,67 = 2.000,67 (not 2.063,00, the fine and the three
//    days charged again);
//  - 2.000,67 paid today with those 0,67 of charges: 2.000,00 of the face, nothing left open, the
//    face settled whole (1.000,00 + 2.000,00).
TEST_F(LeitoresAberto, LateTitlePaidPartlyWithItsChargesAndThenWhatIsShown)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
          "valor_total) VALUES (9377, 1, 10, 88123, 3000) ON CONFLICT DO NOTHING");
    Titulo(1, "valor = 3000, data_vencimento_original = current_date - 3, data_vencimento = current_date - 3, multa = 60, "
              "valor_mora_diaria = 1, sequencial_nota_entrada = 9377");
    Pagamento(1, 100, 1, "1062");
    Local("UPDATE erp_fin.pagamento_titulo SET acrescimo1 = 62, valor_bruto = 1000 WHERE sequencial_pagamento_titulo = 100");
    {
        SCOPED_TRACE("paid in part");
        Espera(1, 200067, 100000);
    }
    Pagamento(1, 101, 0, "2000.67");
    Local("UPDATE erp_fin.pagamento_titulo SET acrescimo1 = 0.67, valor_bruto = 2000 WHERE sequencial_pagamento_titulo = 101");
    {
        SCOPED_TRACE("paid what was shown");
        Espera(1, 0, 300000);
    }
}

// The same late title on fixed dates, read on the days themselves (the open-value function and
// the payment history take the day). 3.000,00 due on Saturday 26/12/2026, fine 60,00, 1,00 a day
// of interest on the whole face; read on Tuesday 29/12 the reference date stays the 26th: 3 days.
//  - nothing paid, 29/12: 3.000,00 + 60,00 + 3 x 1,00 = 3.063,00;
//  - 1.063,00 paid on 29/12, 63,00 of it charges (the fine and the 3 days): 1.000,00 of the face;
//    29/12: 2.000,00 open, the charges settled; 30/12: 4 days on 3.000,00 less 1 day on the
//    1.000,00 settled, (4 x 3.000,00 - 1 x 1.000,00) / 3.000,00 x 1,00 = 3,6667 -> 3,67, less the
//    3,00 paid: 0,67 owed, 2.000,67 open;
//  - then the 2.000,00 shown paid on 29/12: 0,00 on 29/12 and on 30/12 (the face settled whole,
//    3.063,00 paid in all for the 3.063,00 owed).
// A second title, the same 3.000,00 due the same day, paid its face alone on 29/12 (3.000,00, no
// charges): settled, nothing open on 29/12 or later; charges the payment left are not owed on a
// face settled whole.
TEST_F(LeitoresAberto, LateTitleOnFixedDaysPaidWithItsChargesThenWhatIsShown)
{
    Titulo(1, "valor = 3000, data_vencimento_original = DATE '2026-12-26', data_vencimento = DATE '2026-12-26', "
              "multa = 60, valor_mora_diaria = 1");
    Titulo(2, "valor = 3000, data_vencimento_original = DATE '2026-12-26', data_vencimento = DATE '2026-12-26', "
              "multa = 60, valor_mora_diaria = 1");
    const QDate dia29(2026, 12, 29), dia30(2026, 12, 30);
    auto aberto = [&](int titulo, const QDate &dia) {
        return Local(QString("SELECT round(erp_fin.pkg_titulo_pagar__valor_aberto(%1, TIMESTAMP '%2') * 100)::bigint")
                         .arg(titulo).arg(dia.toString(Qt::ISODate))).toLongLong();
    };
    auto paga = [&](int titulo, int movimento, const QString &liquido, const QString &bruto, const QString &acrescimo) {
        Pagamento(titulo, movimento, 0, liquido);
        Local(QString("UPDATE erp_fin.pagamento_titulo SET acrescimo1 = %1, valor_bruto = %2, data = DATE '2026-12-29' "
                      "WHERE sequencial_pagamento_titulo = %3").arg(acrescimo, bruto).arg(movimento));
    };
    EXPECT_EQ(aberto(1, dia29), 306300);
    EXPECT_EQ(LeHistoricoPagamento(1, dia29).ValorAberto, Currency::fromCents(306300));

    paga(1, 100, "1063", "1000", "63");
    const struct {
        const char *quando;
        QDate dia;
        qint64 aberto;
    } parcial[] = {{"29/12, the day of the payment", dia29, 200000}, {"30/12, a day later", dia30, 200067}};
    for (const auto &c : parcial) {
        SCOPED_TRACE(c.quando);
        EXPECT_EQ(aberto(1, c.dia), c.aberto);
        EXPECT_EQ(LeHistoricoPagamento(1, c.dia).ValorAberto, Currency::fromCents(c.aberto));
    }

    paga(1, 101, "2000", "2000", "0");
    paga(2, 102, "3000", "3000", "0");
    for (const int titulo : {1, 2})
        for (const QDate &dia : {dia29, dia30, QDate(2027, 1, 29)}) {
            SCOPED_TRACE(QString("title %1 on %2").arg(titulo).arg(dia.toString(Qt::ISODate)).toStdString());
            EXPECT_EQ(aberto(titulo, dia), 0);
            EXPECT_EQ(LeHistoricoPagamento(titulo, dia).ValorAberto, Currency());
        }
}

// A title of 12.500,00 EUR paid in reais through the bank's payment return. The bank paid
// R$ 27.895,00 on a day the euro is at 5,579: 27.895,00 / 5,579 = 5.000,00 EUR settled, the
// payment recorded in reais at that rate, 7.500,00 EUR open (in reais at today's rate,
// 7.500,00 x 5,579 = 41.842,50), the title not settled. A second return pays the rest,
// 7.500,00 x 5,579 = R$ 41.842,50: settled, 12.500,00 EUR paid, nothing open.
TEST_F(LeitoresAberto, EuroTitlePaidInReaisThroughThePaymentReturn)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
          "valor_total) VALUES (9377, 1, 10, 88123, 3000) ON CONFLICT DO NOTHING");
    Titulo(2, "valor = 12500, codigo_indice = 3, data_vencimento_original = current_date + 30, "
              "data_vencimento = current_date + 30, sequencial_nota_entrada = 9377");
    Local("INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (3, current_date, 5.579)");
    Local("DELETE FROM erp_fin.item_pagamento_eletronico; DELETE FROM erp_fin.pagamento_eletronico");
    Local("INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento) VALUES (1, 1, 1, 5, current_date)");
    Local("INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
          "sequencial_titulo_pagar, id_titulo_pagar_modalidade) VALUES (501, 1, 2, 77), (502, 1, 2, 78)");
    EXPECT_EQ(Local("SELECT erp_fin.pkg_retorno_pagamento__baixar(77, 27895, localtimestamp(0), 'CAIXA')").toInt(), 2);
    EXPECT_EQ(Local("SELECT moeda_pagamento || '|' || valor_cotacao || '|' || valor_liquido FROM erp_fin.pagamento_titulo "
                    "WHERE id_titulo_pagar_modalidade = 77").toString(), "1|5.5790|27895.00");
    EXPECT_EQ(Local("SELECT valor_pago || '|' || (data_baixa IS NULL) FROM erp_fin.titulo_pagar "
                    "WHERE sequencial_titulo_pagar = 2").toString(), "5000.00|true");
    {
        SCOPED_TRACE("paid in part");
        Espera(2, 750000, 500000);
        const HistoricoPagamento h = LeHistoricoPagamento(2, Hoje());
        EXPECT_EQ(TextoEmAberto(h), QString::fromUtf8("€ 7.500,00 = R$ 41.842,50 à cotação de 5,5790"));
        lista->AbreTitulos(0, 2, "S", "N", "N");
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("VALOR_ATUALIZADO")->AsCurrency(), Currency::fromCents(4184250));
    }
    EXPECT_EQ(Local("SELECT erp_fin.pkg_retorno_pagamento__baixar(78, 41842.50, localtimestamp(0), 'CAIXA')").toInt(), 2);
    EXPECT_EQ(Local("SELECT valor_pago || '|' || (data_baixa IS NOT NULL) FROM erp_fin.titulo_pagar "
                    "WHERE sequencial_titulo_pagar = 2").toString(), "12500.00|true");
    EXPECT_EQ(Local("SELECT round(erp_fin.pkg_titulo_pagar__valor_aberto(2, localtimestamp(0)) * 100)::bigint").toLongLong(), 0);
    EXPECT_EQ(LeHistoricoPagamento(2, Hoje()).ValorAberto, Currency());

    // Without a rate of the title's currency on the payment's day the payment is not booked.
    Titulo(3, "valor = 100, codigo_indice = 2");
    Local("INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
          "sequencial_titulo_pagar, id_titulo_pagar_modalidade) VALUES (503, 1, 3, 79)");
    TQuery semCotacao;
    semCotacao.SQL.SetText("SELECT erp_fin.pkg_retorno_pagamento__baixar(79, 500, localtimestamp(0), 'CAIXA')");
    EXPECT_THROW(semCotacao.Open(), EDatabaseError);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 3").toInt(), 0);
}

TEST_F(RegrasTitulo, ContractAndEnrolmentOfTheTitle)
{
    Local("INSERT INTO erp_fin.tipo_contrato VALUES (1, 'Fornecimento', 'FO'), (2, 'Outro', 'XX')");
    Local("INSERT INTO erp_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) VALUES "
          "(1, 1, 10), (2, 1, 11), (3, 2, 10), (4, 1, NULL)");
    Local("INSERT INTO erp_acad.curso VALUES (1, 1, 'Zootecnia'), (2, 2, 'Agronomia')");
    Local("INSERT INTO erp_acad.serie VALUES (1, 1, '1º ano'), (2, 2, '1º ano')");
    Local("INSERT INTO erp_acad.matricula VALUES (77, 1, 'Aluno'), (78, 2, 'Outro aluno')");
    auto contrato = [](QVariant id) {
        return [id](TQuery &q) {
            q.FieldByName("ORIGEM")->SetAsString("T");
            q.FieldByName("ID_CONTRATO")->SetAsVariant(id);
        };
    };
    auto matricula = [](const char *documento) {
        return [documento](TQuery &q) {
            q.FieldByName("ORIGEM")->SetAsString("C");
            q.FieldByName("DOCUMENTO")->SetAsString(documento);
        };
    };
    const struct {
        const char *caso;
        std::function<void(TQuery &)> muda;
        const char *mensagem;
    } casos[] = {
        {"contract missing", contrato(QVariant()), "É necessário informar o contrato !"},
        {"another supplier's contract", contrato(2), "Este contrato não pertence a este fornecedor !"},
        {"contract of another kind", contrato(3), "Este contrato não pertence a este fornecedor !"},
        {"unknown contract", contrato(99), "Este contrato não pertence a este fornecedor !"},
        {"enrolment of another company", matricula("78"), "A matrícula informada não pertence a mesma empresa do título!"},
        {"no enrolment number", matricula("abc"), "A matrícula informada não pertence a mesma empresa do título!"},
        {"the supplier's contract", contrato(1), nullptr},
        {"a contract of no supplier", contrato(4), nullptr},
        {"an exchange contract instead", [](TQuery &q) {
             q.FieldByName("ORIGEM")->SetAsString("T");
             q.FieldByName("ID_CONTRATO_CAMBIO")->SetAsInteger(5);
         }, nullptr},
        {"enrolment of the title's company", matricula("77"), nullptr},
    };
    for (const auto &c : casos) {
        NovaLinha(c.muda);
        Grava(c.caso, c.mensagem);
    }
    EXPECT_EQ(Local("SELECT string_agg(concat_ws('/', origem, id_contrato, id_contrato_cambio, documento), ',' "
                    "ORDER BY sequencial_titulo_pagar) FROM erp_fin.titulo_pagar").toString(),
              "T/1,T/4,T/5,C/77");
}

TEST_F(RegrasTitulo, DueDateTermsOfTheLocalCompany)
{
    Local("INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento, dias_vencimento_futuro_pagar, "
          "id_parametro, codigo_empresa_local_tit_pagar) VALUES (1, 10, 30, 1, 2), (2, 10, 30, 2, NULL)");
    // the local company comes from the session company's parameters
    NovaLinha();
    EXPECT_EQ(lista->Q_TituloPagar.FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(lista->Q_TituloPagar.FieldByName("RAZAO_SOCIAL_LOCAL")->AsString().toUpper(), "FILIAL");
    Grava("due in 5 days, minimum 10", "O prazo de vencimento deve ser maior que 10 dias!");
    Local("INSERT INTO erp_fin.liberacao_vencimento_pagar VALUES (1, 10, 'N-1', upper(session_user), current_date + 5)");
    NovaLinha();
    Grava("released by the finance department");
    const int chave = Local("SELECT max(sequencial_titulo_pagar) FROM erp_fin.titulo_pagar").toInt();

    // its commitment allows any term, but with a cost distribution the longest term applies
    Local(QString("INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
                  "codigo_empenho, valor) VALUES (1, %1, 3, 500)").arg(chave));
    Local("INSERT INTO erp_fin.parametros_empenho VALUES (1, 3, 0)");
    Local("DELETE FROM erp_fin.liberacao_vencimento_pagar");
    lista->AbreTitulos(0, chave, "S", "N", "N");
    TQuery &q = lista->Q_TituloPagar;
    q.Edit();
    q.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(Date() + 31);
    dialogs.expectMessage("Data vencimento maior que 30 dias!");
    EXPECT_THROW(q.Post(), EAbort);
    q.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(Date() + 30);
    EXPECT_NO_THROW(q.Post()) << "exactly the longest term, and the commitment lifts the minimum";
    q.ApplyUpdates();
    q.CommitUpdates();
    dialogs.verify();
    EXPECT_EQ(Local(QString("SELECT data_vencimento::date - current_date FROM erp_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = %1").arg(chave)).toInt(), 30);
}

TEST_F(RegrasTitulo, ApprovalTrailDecidesAlterationAndDeletion)
{
    Titulo(1);
    Titulo(2);
    Local("INSERT INTO erp_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) VALUES "
          "(1, 'V', 'ANA', '2026-03-01 10:00:00'), (1, 'V', 'BIA', '2026-03-02 11:30:00'), (1, 'A', 'CAIO', "
          "'2026-03-03 09:00:00'), (2, 'R', 'ANA', '2026-03-01 10:00:00')");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    TQuery &q = lista->Q_TituloPagar;
    EXPECT_EQ(q.FieldByName("USUARIO_VISTO")->AsString(), "BIA");
    EXPECT_EQ(q.FieldByName("DATA_VISTO")->AsString(), "02/03/2026 11:30:00");
    EXPECT_EQ(q.FieldByName("USUARIO_APROVACAO")->AsString(), "CAIO");
    EXPECT_EQ(q.FieldByName("EXISTE_VISTO")->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("EXISTE_APROVACAO")->AsInteger(), 1);

    int ativa = -1;
    auto abre = [&] {
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &f) {
            ativa = f.AtivaOuDesativa;
            if (f.MainTable->State() == dsEdit && f.MainTable->Modified())
                dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
        dialogs.verify();
    };
    abre();
    EXPECT_EQ(ativa, 0) << "seen and approved: shown only";
    Local("INSERT INTO erp_fin.parametros (codigo_empresa, altera_titulo_pagar) VALUES (1, 1)");
    abre();
    EXPECT_EQ(ativa, 1) << "the company allows altering approved titles";
    lista->AbreTitulos(0, 2, "S", "N", "N");
    abre();
    EXPECT_EQ(ativa, 1) << "a refusal alone does not lock the title";

    Local("UPDATE erp.config_erp SET aprovacao_pagamento = 1");
    for (const auto &[chave, mensagem] : {std::pair{1, "Não é permitido excluir um título já aprovado!"},
                                          std::pair{2, "Não é permitido excluir um título reprovado!"}}) {
        lista->AbreTitulos(0, chave, "S", "N", "N");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        dialogs.expectMessage(QString::fromUtf8(mensagem));
        EXPECT_THROW(lista->B_ExcluiClick(nullptr), EAbort);
        dialogs.verify();
    }
    Local("UPDATE erp.config_erp SET aprovacao_pagamento = 0");
    lista->AbreTitulos(0, 2, "S", "N", "N");
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    lista->B_ExcluiClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(sequencial_titulo_pagar::text, ',') FROM erp_fin.titulo_pagar").toString(), "1");
}

TEST_F(RegrasTitulo, CostRowsNeedACommitmentTheUserMayPostTo)
{
    Titulo(1);
    Titulo(2, "origem = 'M', sequencial_nota_entrada = 50");
    Local("TRUNCATE erp_ger.empenho, erp_ger.grupo_empenho, erp_ger.empenho_conta, erp_ger.objeto_custo_funcionario, "
          "erp_mat.nota_entrada");
    Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D'), (2, 'Operacional', 'O')");
    Local("INSERT INTO erp_ger.empenho VALUES (31, 'Manutenção', 1, 1, 1), (32, 'Outra área', 1, 1, 1), "
          "(33, 'Encerrado', 0, 1, 1), (34, 'Produção', 1, 1, 2), (35, 'Frete', 1, 1, 1)");
    Local("INSERT INTO erp_ger.empenho_conta VALUES (31, 1, 0), (31, 1, 5), (32, 1, 6), (33, 1, 0), (34, 1, 0), (35, 1, 0)");
    Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (0, 1), (5, 1)");
    Local("INSERT INTO erp_fin.parametros (codigo_empresa, id_parametro) VALUES (1, 1)");
    Local("INSERT INTO erp_fin.parametros_empenho VALUES (1, 35, 30)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, valor_total, origem, "
          "data_entrada) VALUES (50, 1, 123, 300, 'M', current_date)");
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = current_date - 30");
    Local("INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) "
          "VALUES (900, 2, 31, 300)");

    const struct {
        const char *caso;
        int empenho, objeto;
        const char *mensagem;
    } casos[] = {
        {"commitment of objects not granted", 32, 0, "Empenho Inexistente ou não permitido para o usuário!"},
        {"cost object not granted", 31, 6, "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"inactive commitment", 33, 0, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"commitment of an operational group", 34, 0, "O empenho deve pertencer a um grupo de empenho do tipo"},
        {"due before the commitment's minimum term", 35, 0, "O prazo de vencimento deve ser maior que 30 dias!"},
        {"granted commitment and object", 31, 5, nullptr},
    };
    auto sai = [&](TF_Titulo_Pagar_Detalhe &e) {
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    };
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        TQuery &q = e.Q_Custo_Titulo_Pagar;
        for (const auto &c : casos) {
            q.Insert();
            q.FieldByName("CODIGO_EMPENHO")->SetAsInteger(c.empenho);
            if (c.objeto)
                q.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(c.objeto);
            q.FieldByName("VALOR")->SetAsInteger(100);
            if (c.mensagem) {
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                EXPECT_THROW(q.Post(), EAbort) << c.caso;
                q.Cancel();
            } else {
                EXPECT_NO_THROW(q.Post()) << c.caso;
                q.ApplyUpdates();
                q.CommitUpdates();
            }
            dialogs.verify();
        }
        sai(e);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(codigo_empenho || '/' || codigo_objeto_custo, ',') FROM erp_fin.custo_titulo_pagar "
                    "WHERE sequencial_titulo_pagar = 1").toString(), "31/5");

    // rows generated from the incoming invoice: the amount may change, the destination may not
    lista->AbreTitulos(0, 2, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        TQuery &q = e.Q_Custo_Titulo_Pagar;
        const char *mensagem = "Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada";
        q.Edit();
        q.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(5);
        dialogs.expectMessage(QString::fromUtf8(mensagem));
        EXPECT_THROW(q.Post(), EAbort);
        q.Cancel();
        q.Edit();
        q.FieldByName("VALOR")->SetAsInteger(250);
        EXPECT_NO_THROW(q.Post());
        q.ApplyUpdates();
        q.CommitUpdates();
        dialogs.expectMessage(QString::fromUtf8(mensagem));
        EXPECT_THROW(q.Delete(), EAbort);
        dialogs.verify();
        sai(e);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(codigo_empenho || '=' || valor, ',') FROM erp_fin.custo_titulo_pagar "
                    "WHERE sequencial_titulo_pagar = 2").toString(), "31=250.00");
}

TEST_F(RegrasTitulo, HistoryPageOfTheEditor)
{
    Titulo(1);
    Pagamento(1, 100, 5, "100");
    Pagamento(1, 101, 4, "30", 1, 2);
    Local("TRUNCATE erp_fin.historico_cancelamento_liquida, erp_fin.historico_cancelamento_pagfor");
    Local("INSERT INTO erp_fin.historico_cancelamento_liquida VALUES (1, 'P', 1, current_date - 9, 80, 'ANA', "
          "current_date - 8), (2, 'P', 1, current_date - 7, 1250, 'BIA', current_date - 6), (3, 'R', 1, NULL, 5, 'X', now())");
    Local("INSERT INTO erp_fin.historico_cancelamento_pagfor (id_historico_cancelamento_pagfor, sequencial_titulo_pagar, "
          "retorno, usuario_cancelamento, data_cancelamento) VALUES (1, 2, 'R', 'ANA', now())");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet3);
        EXPECT_EQ(e.Q_Baixa.RecordCount(), 2);
        EXPECT_EQ(e.L_LiquidadoNacional->Caption(), "Liquidado: 100,00");
        EXPECT_EQ(e.L_LiquidadoEstrangeira1->Caption(), "Liquidado (US$): 30,00");
        EXPECT_FALSE(e.L_LiquidadoEstrangeira2->isVisibleTo(&e));
        // what is left to pay: 300 less the two payments, as the settled amount counts them
        EXPECT_EQ(e.L_EmAberto->Caption(), "Em Aberto: 170,00");
        EXPECT_EQ(e.ValorBaixadoSemModalidade(), Currency::fromCents(13000));
        EXPECT_FALSE(e.TabSheet7->TabVisible()) << "no cancelled electronic payment";
        EXPECT_EQ(e.Q_HistoricoCancelamento.RecordCount(), 2);
        EXPECT_EQ(e.Q_HistoricoCancelamento.FieldByName("USUARIO")->AsString(), "BIA") << "newest first";
        EXPECT_EQ(e.Q_HistoricoCancelamento.FieldByName("VALOR")->DisplayText(), "1.250,00");
        dialogs.expectModal<TF_Preview>([&](TF_Preview &) { click("B_Sair"); });
        click("B_ImprimeHistorico");
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    Titulo(2);
    lista->AbreTitulos(0, 2, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        EXPECT_TRUE(e.TabSheet7->TabVisible());
        EXPECT_EQ(e.Q_HistoricoCancelamentoPagFor.FieldByName("RETORNO")->AsString(), "Rejeitado");
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

// How and from where each title was paid, by the list's captions: one value when every payment
// agrees, "DIVERSOS"/"DIVERSAS" when they differ, nothing before the first payment.
TEST_F(RegrasTitulo, ListShowsHowAndFromWhichAccountEachTitleWasPaid)
{
    Local("TRUNCATE erp_fin.titulo_pagar_modalidade, erp_fin.agencia");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco')");
    Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_agencia, numero_conta) "
          "VALUES (6, 237, '0001', '999')");
    for (int t : {1, 2, 3, 4})
        Titulo(t);
    Local("UPDATE erp_fin.titulo_pagar SET usuario_redirecionamento = 'ANA', data_redirecionamento = '2026-03-04 08:15:00' "
          "WHERE sequencial_titulo_pagar = 2");
    Pagamento(2, 100, 3, "100");
    Pagamento(3, 101, 3, "100");
    Pagamento(3, 102, 2, "50");
    Local("UPDATE erp_fin.movimento_bancario SET sequencial_conta_corrente = 6, codigo_especie_movimento = 'CHE' "
          "WHERE sequencial_movimento_bancario = 102");
    Pagamento(4, 103, 3, "100");
    Pagamento(4, 104, 2, "50");
    Local("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, "
          "descricao_modalidade) SELECT nextval('erp_fin.sq_titulo_pagar_modalidade'), t, b, d FROM (VALUES (2, 341, 'PIX'), "
          "(3, 341, 'PIX'), (3, 237, 'TED'), (4, 341, 'PIX'), (4, 341, 'PIX')) v(t, b, d)");
    lista->AbreTitulos(0, 0, "S", "S", "S");
    TDBGrid *grid = lista->DBGrid1;
    auto celula = [&](int titulo, const char *legenda) {
        int coluna = -1;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c)->Title() == QString::fromUtf8(legenda))
                coluna = c;
        EXPECT_GE(coluna, 0) << legenda;
        for (int r = 0; r < lista->Q_TituloPagar.RecordCount(); ++r)
            if (grid->ValueAt(r, "SEQUENCIAL_TITULO_PAGAR").toInt() == titulo)
                return coluna < 0 ? QString() : grid->CellText(r, coluna);
        ADD_FAILURE() << "title " << titulo << " not listed";
        return QString();
    };
    const struct { int titulo; const char *modalidade, *banco, *agencia, *conta, *documento; } casos[] = {
        {1, "", "", "", "", ""},
        {2, "PIX", "341", "1234", "5678", "(TED) 100"},
        {3, "DIVERSAS", "DIVERSOS", "DIVERSAS", "DIVERSAS", "DIVERSOS"},
        {4, "PIX", "341", "1234", "5678", "DIVERSOS"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(celula(c.titulo, "Modalidade Pagamento"), QString::fromUtf8(c.modalidade)) << c.titulo;
        EXPECT_EQ(celula(c.titulo, "Banco Pagamento"), QString::fromUtf8(c.banco)) << c.titulo;
        EXPECT_EQ(celula(c.titulo, "Agência Pagamento"), QString::fromUtf8(c.agencia)) << c.titulo;
        EXPECT_EQ(celula(c.titulo, "Conta Corrente Pagamento"), QString::fromUtf8(c.conta)) << c.titulo;
        EXPECT_EQ(celula(c.titulo, "Documento Pagamento"), QString::fromUtf8(c.documento)) << c.titulo;
    }
    EXPECT_EQ(grid->ColumnCount(), 22);
    ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 2));
    EXPECT_EQ(lista->Q_TituloPagar.FieldByName("DATA_HORA_REDIRECIONAMENTO")->AsString(), "04/03/2026 08:15:00");
    Local("TRUNCATE erp_fin.titulo_pagar_modalidade, erp_fin.agencia");
}

// The editor's history page prints from its button and from the grid's menu; the payment page's
// menu runs its buttons; the trail of who created and redirected the title is shown read only.
TEST_F(RegrasTitulo, EditorMenusOfHistoryAndPaymentPagesAndTheApprovalTrail)
{
    Titulo(1, "usuario_redirecionamento = 'ANA', data_redirecionamento = '2026-03-04 08:15:00', "
              "usuario_criacao = 'CAIO', valor_carteira = 12.5");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        EXPECT_EQ(e.TabSheet3->Caption(), "Histórico Pagamento");
        EXPECT_EQ(e.B_ImprimeHistorico->Hint(), "Imprime Histórico Pagamento");
        TMenuItem *imprime = e.pmHistorico->ShortCutItem(TextToShortCut("Ctrl+P"));
        ASSERT_NE(imprime, nullptr);
        EXPECT_EQ(imprime->Caption(), "Imprime");
        e.PageControl1->SetActivePage(e.TabSheet3);
        dialogs.expectMessage("Não há Dados para Imprimir! ");
        imprime->Click();
        dialogs.verify();
        e.B_ImprimeHistorico->SetEnabled(false);
        imprime->Click();  // nothing while the button may not print
        dialogs.verify();

        const struct { const char *tecla, *legenda; TSpeedButton *botao; } itens[] = {
            {"Ins", "Ad&iciona", e.B_AdicionaModalidade},
            {"Enter", "&Modifica", e.B_ModificaModalidade},
            {"Ctrl+Del", "Excl&ui", e.B_ExcluiModalidade},
        };
        for (const auto &i : itens) {
            TMenuItem *item = e.pmModalidade->ShortCutItem(TextToShortCut(i.tecla));
            ASSERT_NE(item, nullptr) << i.tecla;
            EXPECT_EQ(item->Caption(), QString::fromUtf8(i.legenda));
        }
        EXPECT_EQ(e.DBEdit_ValorCarteira->Text(), "12,50");
        EXPECT_EQ(e.DBEdit_UsuarioCriacao->Text(), "CAIO");
        EXPECT_EQ(e.DBEdit_UsuarioRedirecionamento->Text(), "ANA");
        EXPECT_EQ(e.DBEdit_DataRedirecionamento->Text(), "04/03/2026 08:15:00");
        EXPECT_TRUE(e.DBEdit_DataRedirecionamento->ReadOnly());
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(RegrasTitulo, RateTableFillsTheDistributionAllOrNothing)
{
    Titulo(1, "valor = 100");
    Local("TRUNCATE erp_ger.tabela_rateio, erp_ger.tabela_rateio_item");
    Local("INSERT INTO erp_ger.tabela_rateio VALUES (4, 'Rateio administrativo')");
    Local("INSERT INTO erp_ger.tabela_rateio_item VALUES (1, 4, 311, NULL, 33.3333), (2, 4, 312, 5, 33.3333), "
          "(3, 4, 313, NULL, 33.3333)");
    Local("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    // a failure on the last row: none of the table's rows stays
    Local("CREATE FUNCTION erp_fin.falha_custo_teste() RETURNS trigger LANGUAGE plpgsql AS "
          "$$ BEGIN IF NEW.codigo_empenho = 313 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$");
    Local("CREATE TRIGGER falha_custo_teste BEFORE INSERT ON erp_fin.custo_titulo_pagar FOR EACH ROW "
          "EXECUTE FUNCTION erp_fin.falha_custo_teste()");
    auto custos = [&] {
        return Local("SELECT coalesce(string_agg(codigo_empenho || '=' || valor, ',' ORDER BY codigo_empenho), '') "
                     "FROM erp_fin.custo_titulo_pagar").toString();
    };
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet2);
        EXPECT_TRUE(e.B_AplicaTabela->isVisibleTo(&e));
        type("E_Tabela", "4");
        pressTab();
        EXPECT_EQ(e.L_Tabela->Caption(), "Rateio administrativo");
        dialogs.expectMessage("Deseja incluir a Distribuição Financeira com base na Tabela Rateio administrativo?", mrYes);
        EXPECT_ANY_THROW(e.AplicaTabelaRateio());
        EXPECT_EQ(custos(), "");
        Local("DROP TRIGGER falha_custo_teste ON erp_fin.custo_titulo_pagar");
        dialogs.expectMessage("Deseja incluir a Distribuição Financeira", mrNo);
        click("B_AplicaTabela");
        EXPECT_EQ(custos(), "");
        dialogs.expectMessage("Deseja incluir a Distribuição Financeira", mrYes);
        click("B_AplicaTabela");
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar.RecordCount(), 3);
        dialogs.verify();
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    Local("DROP TRIGGER IF EXISTS falha_custo_teste ON erp_fin.custo_titulo_pagar");
    Local("DROP FUNCTION erp_fin.falha_custo_teste()");
    EXPECT_EQ(custos(), "311=33.33,312=33.33,313=33.34") << "the rounding remainder on the last row";
}

TEST_F(RegrasTitulo, ContractTitleInForeignCurrencyValuedAtItsExchangeContract)
{
    Local("INSERT INTO erp_fin.cotacao_indice VALUES (2, current_date, 5.0000)");
    Titulo(1, "codigo_indice = 2, origem = 'T', valor = 100");
    Titulo(2, "codigo_indice = 2, origem = 'T', valor = 100, id_contrato_cambio = 8");
    Titulo(3, "codigo_indice = 2, valor = 100");
    Local("INSERT INTO erp_fin.contrato_cambio VALUES (7, 1, 'C-7', current_date - 9, 4.8000), "
          "(9, 1, 'C-9', current_date - 1, 4.9000), (8, 2, 'C-8', current_date - 20, 4.5000)");
    lista->AbreTitulos(0, 0, "S", "N", "N");
    TQuery &q = lista->Q_TituloPagar;
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + "=" + q.FieldByName("VALOR_TITULO")->AsString() +
                      "/" + q.FieldByName("CONTRATO_CAMBIO")->AsString();
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"1=490/2", "2=450/1", "3=500/0"}))
        << "one row per title: the latest contract, the named one, the day's rate";
}

TEST_F(RegrasTitulo, InvoiceTitleCostFollowsTheInvoiceDistribution)
{
    Local("TRUNCATE erp_mat.nota_entrada, erp_mat.nota_entrada_custo");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, valor_total, origem, "
          "data_entrada) VALUES (50, 1, 123, 1000, 'M', current_date)");
    Local("INSERT INTO erp_mat.nota_entrada_custo VALUES (1, 50, 31, NULL, 600), (2, 50, 32, 5, 333.33), (3, 50, 33, NULL, 66.67)");
    Titulo(1, "origem = 'M', sequencial_nota_entrada = 50, valor = 1000");
    Local("INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) "
          "VALUES (900, 1, 31, 1000)");
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = current_date - 30");
    auto custos = [&] {
        return Local("SELECT string_agg(codigo_empenho || '=' || valor, ',' ORDER BY codigo_empenho) "
                     "FROM erp_fin.custo_titulo_pagar").toString();
    };
    Local("CREATE FUNCTION erp_fin.falha_custo_teste() RETURNS trigger LANGUAGE plpgsql AS "
          "$$ BEGIN IF NEW.codigo_empenho = 33 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$");
    Local("CREATE TRIGGER falha_custo_teste BEFORE INSERT ON erp_fin.custo_titulo_pagar FOR EACH ROW "
          "EXECUTE FUNCTION erp_fin.falha_custo_teste()");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.MainTable->FieldByName("VALOR")->SetAsInteger(250);
        EXPECT_ANY_THROW(e.GeraCustoTituloPagar());
        EXPECT_EQ(custos(), "31=1000.00") << "a failure midway keeps the rows as they were";
        Local("DROP TRIGGER falha_custo_teste ON erp_fin.custo_titulo_pagar");
        e.GeraCustoTituloPagar();
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar.RecordCount(), 3);
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    Local("DROP FUNCTION erp_fin.falha_custo_teste()");
    EXPECT_EQ(custos(), "31=150.00,32=83.33,33=16.67") << "scaled to the title's 250, the remainder on the last line";
    EXPECT_EQ(Local("SELECT valor::text FROM erp_fin.titulo_pagar").toString(), "250.00");

    // before the start date of the invoice-driven cost nothing is regenerated
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = current_date + 1");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.MainTable->FieldByName("VALOR")->SetAsInteger(500);
        e.GeraCustoTituloPagar();
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(custos(), "31=150.00,32=83.33,33=16.67");
}

TEST_F(RegrasTitulo, GoodsReturnTitleTakesTheReturnsCompanyPartyAndValue)
{
    lista->AbreTitulos(0, 0, "S", "N", "N");
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 2;
    lista->v_ClienteDevolucao = 11;
    lista->v_ValorDevolucao = Currency::fromCents(12345);
    lista->Q_TituloPagar.Insert();
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        TQuery &q = lista->Q_TituloPagar;
        EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "Fornecedor Onze");
        EXPECT_EQ(q.FieldByName("VALOR")->AsCurrency(), Currency::fromCents(12345));
        EXPECT_FALSE(e.B_Novo->isEnabled());
        type("DBEdit_Numero", "DEV-1");
        type("DBDate_VencimentoOriginal", DateToStr(Date() + 30));
        pressTab();
        click("B_Grava");
    });
    lista->F_Titulo_Pagar_Detalhe->ShowModal();
    EXPECT_EQ(Local("SELECT concat_ws(';', codigo_empresa, codigo_fornecedor, valor, numero_titulo) "
                    "FROM erp_fin.titulo_pagar").toString(), "2;11;123.45;DEV-1");
}

TEST_F(RegrasTitulo, NewTitleOfTheInvoiceBeingEntered)
{
    Local("TRUNCATE erp_mat.categoria_nota_entrada, erp_mat.parametro_materiais");
    Local("INSERT INTO erp_fin.especie_titulo VALUES (2, 'NF', 'Nota fiscal'), (3, 'BOL', 'Boleto')");
    Local("INSERT INTO erp_mat.categoria_nota_entrada VALUES (7, 'Insumos', 2), (8, 'Serviços', NULL)");
    Local("INSERT INTO erp_mat.parametro_materiais VALUES (2, 3)");
    NotaEntradaEmContexto nota;
    nota.SequencialNotaEntrada = 50;
    nota.CodigoEmpresa = 2;
    nota.CodigoFornecedor = 11;
    nota.ValorTotal = Currency::fromCents(99990);
    nota.NotaEntrada = 4567;
    nota.SequencialCategoriaEntrada = 7;
    F_Nota_Entrada_Detalhe_Novo() = [&] { return nota; };
    lista->AbreTitulos(0, 0, "S", "N", "N");
    TQuery &q = lista->Q_TituloPagar;
    q.Insert();
    EXPECT_EQ(QStringList({q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsString(), q.FieldByName("CODIGO_EMPRESA")->AsString(),
                           q.FieldByName("CODIGO_FORNECEDOR")->AsString(), q.FieldByName("ORIGEM")->AsString(),
                           q.FieldByName("NUMERO_TITULO")->AsString(), q.FieldByName("CODIGO_ESPECIE")->AsString(),
                           q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString()}),
              QStringList({"50", "2", "11", "M", "4567", "NF", "Fornecedor Onze"}));
    EXPECT_EQ(q.FieldByName("VALOR")->AsCurrency(), Currency::fromCents(99990));
    q.Cancel();
    // a category without species: the company's default species
    nota.SequencialCategoriaEntrada = 8;
    q.Insert();
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE")->AsString(), "BOL");
    q.Cancel();
    F_Nota_Entrada_Detalhe_Novo() = nullptr;
    q.Insert();
    EXPECT_EQ(q.FieldByName("ORIGEM")->AsString(), "D") << "no invoice context once the invoice detail is gone";
    q.Cancel();
}

TEST_F(RegrasTitulo, LookupsOfTheEnrolmentAndOfTheFavouredParty)
{
    Local("TRUNCATE erp_ven.entidade, erp_fin.conta_corrente_entidade, erp_acad.pessoa");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (100, 'F', 1), (120, 'Fav', 1)");
    Local("UPDATE erp_mat.fornecedor SET id_entidade = 100 WHERE codigo_fornecedor = 10");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, tipo_pessoa, id_entidade) VALUES "
          "(12, 'Favorecido Ltda', '11444777000161', 'J', 120)");
    Local("INSERT INTO erp_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido, "
          "codigo_banco, agencia, digito_agencia, conta, digito_conta) VALUES (5, 100, 120, 341, '1234', '5', '98765', '1')");
    Local("INSERT INTO erp_acad.curso VALUES (1, 1, 'Zootecnia'), (2, 2, 'Agronomia')");
    Local("INSERT INTO erp_acad.serie VALUES (1, 1, '1º ano'), (2, 2, '1º ano')");
    Local("INSERT INTO erp_acad.pessoa VALUES (1, 'Aluno'), (2, 'Outro')");
    Local("INSERT INTO erp_acad.matricula VALUES (78, 2, NULL, 2026, 2, 'Ativa'), (77, 1, NULL, 2026, 1, 'Ativa')");
    Titulo(1, "origem = 'C', documento = NULL");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "only the enrolments of the title's company";
            doubleClick("DBGrid1");
        });
        focus("DBEdit_Documento");
        key(Qt::Key_F3);
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("DOCUMENTO")->AsString(), "77");
        e.PageControl1->SetActivePage(e.tbFavorecido);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &) { doubleClick("DBGrid1"); });
        focus("DBEdit_Favorecido");
        key(Qt::Key_F3);
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("CODIGO_FAVORECIDO")->AsInteger(), 12);
        click("B_Grava");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(';', documento, codigo_favorecido, id_conta_corrente_entidade) "
                    "FROM erp_fin.titulo_pagar").toString(), "77;12;5");
}

TEST_F(RegrasTitulo, CostRowsOfTheUnifiedChartNeedALeafAccountAndItsCostObject)
{
    Titulo(1);
    Local("TRUNCATE erp_ger.empenho, erp_ger.grupo_empenho, erp_ger.objeto_custo, erp_ger.objeto_custo_funcionario, "
          "erp_fis.conta_contabil, erp_fis.conta_contabil_objeto_custo, erp_fis.filial");
    Local("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D')");
    Local("INSERT INTO erp_ger.empenho VALUES (311, 'Manutenção', 1, 1, 1), (312, 'Material', 1, 1, 1), "
          "(313, 'Grupo de contas', 1, 1, 1)");
    Local("INSERT INTO erp_ger.objeto_custo VALUES (5, 'Abate', 1), (6, 'Desossa', 1)");
    Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (5, 1)");
    // 311 of the head office (company 1 is its branch), with two cost objects; 312 without cost
    // centre; 313 has a child account
    Local("INSERT INTO erp_fis.filial VALUES (1, 9)");
    Local("INSERT INTO erp_fis.conta_contabil VALUES (1, 311, 9, 1, NULL), (2, 312, 1, 0, NULL), (3, 313, 1, 1, NULL), "
          "(4, 3131, 1, 1, 3)");
    Local("INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (1, 5), (1, 6)");
    const struct {
        const char *caso;
        int conta, objeto;
        const char *mensagem;
    } casos[] = {
        {"account with objects, none given", 311, 0, "Objeto de Custo não permitido para esta Conta Contábil!"},
        {"object not granted to the user", 311, 6, "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado"},
        {"account with child accounts", 313, 0, "Conta Contábil inválida ou não visível no Módulo Financeiro!"},
        {"no such account", 999, 0, "Conta Contábil inválida ou não visível no Módulo Financeiro!"},
        {"granted object of the account", 311, 5, nullptr},
        {"account without cost centre: the object is dropped", 312, 5, nullptr},
    };
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        TQuery &q = e.Q_Custo_Titulo_Pagar;
        for (const auto &c : casos) {
            q.Insert();
            q.FieldByName("CODIGO_EMPENHO")->SetAsInteger(c.conta);
            if (c.objeto)
                q.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(c.objeto);
            q.FieldByName("VALOR")->SetAsInteger(50);
            if (c.mensagem) {
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                EXPECT_THROW(q.Post(), EAbort) << c.caso;
                q.Cancel();
            } else {
                EXPECT_NO_THROW(q.Post()) << c.caso;
                q.ApplyUpdates();
                q.CommitUpdates();
            }
            dialogs.verify();
        }
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws('/', codigo_empenho, codigo_objeto_custo), ',' ORDER BY codigo_empenho) "
                    "FROM erp_fin.custo_titulo_pagar").toString(), "311/5,312");
}

TEST_F(RegrasTitulo, ModalityPageOpensThePaymentDataOfTheTitleAndReadsTheListAgain)
{
    Titulo(1, "codigo_banco = 237");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco'), (341, 'Itau') ON CONFLICT DO NOTHING");
    Local("DELETE FROM erp_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 1");
    Local("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, "
          "modalidade_pagamento, valor, codigo_indice) VALUES (7001, 1, 341, '01', 80, 1)");
    Pagamento(1, 100, 1, "80", 1, 1, "7001");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.tbModalidade);
        EXPECT_EQ(e.Q_Titulo_Modalidade.RecordCount(), 1);
        EXPECT_EQ(e.L_TotalLancado->Caption(), "Total Lançado: 80,00");
        EXPECT_EQ(e.L_ModalidadeBaixada->Caption(), "Modalidade Baixada: 80,00");
        // Add: the payment data of this title for its carrying bank; a row saved there is listed.
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
            pagamento::RegistroModalidade r = f.Registro();
            EXPECT_EQ(r.sequencialTitulo, 1);
            EXPECT_EQ(r.id, 0) << "no row of bank 237 yet";
            r.define("CODIGO_BANCO", 237);
            r.define("MODALIDADE_PAGAMENTO", "03");
            r.define("VALOR", 120);
            pagamento::GravaModalidade(r);
            f.Close();
        });
        click("B_AdicionaModalidade");
        EXPECT_EQ(e.Q_Titulo_Modalidade.RecordCount(), 2);
        e.Q_Titulo_Modalidade.First();  // the new row took the sequence's first key
        EXPECT_EQ(e.Q_Titulo_Modalidade.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), 237);
        EXPECT_EQ(e.Q_Titulo_Modalidade.FieldByName("BANCO_MODALIDADE")->AsString(), "Bradesco");
        EXPECT_EQ(e.L_TotalLancado->Caption(), "Total Lançado: 200,00");
        EXPECT_EQ(e.L_TotalModalidade->Caption(), "Valor Total: 200,00");
        // Modify: the current row's paying bank.
        e.Q_Titulo_Modalidade.Last();
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
            pagamento::RegistroModalidade r = f.Registro();
            EXPECT_EQ(r.id, 7001);
            r.define("VALOR", 60);
            pagamento::GravaModalidade(r);
            f.Close();
        });
        click("B_ModificaModalidade");
        EXPECT_EQ(e.L_TotalLancado->Caption(), "Total Lançado: 180,00");
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(RegrasTitulo, ModalityRowIsDeletedAtOnceUnlessAnElectronicPaymentHoldsIt)
{
    Titulo(1, "codigo_banco = 237");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco'), (341, 'Itau'), (1, 'Banco do Brasil') ON CONFLICT DO NOTHING");
    Local("DELETE FROM erp_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar = 1");
    Local("DELETE FROM erp_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 1");
    Local("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, "
          "modalidade_pagamento, valor, codigo_indice) VALUES (7001, 1, 341, '01', 80, 1), (7002, 1, 237, '03', 20, 1),"
          " (7003, 1, 1, '41', 5, 1)");
    Local("INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,"
          " id_titulo_pagar_modalidade, valor_pagamento) VALUES (97001, 9700, 1, 7001, 80)");
    auto linhas = [this] { return Local("SELECT string_agg(id_titulo_pagar_modalidade::text, ',' ORDER BY id_titulo_pagar_modalidade) FROM erp_fin.titulo_pagar_modalidade"
                                    " WHERE sequencial_titulo_pagar = 1").toString(); };
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.tbModalidade);
        ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate("ID_TITULO_PAGAR_MODALIDADE", 7001, {}));
        dialogs.expectMessage("já está em um pagamento eletrônico").withType(mtWarning);
        click("B_ExcluiModalidade");
        ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate("ID_TITULO_PAGAR_MODALIDADE", 7002, {}));
        dialogs.expectMessage("Deseja excluir registro?", mrNo);
        click("B_ExcluiModalidade");
        EXPECT_EQ(linhas(), "7001,7002,7003");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("B_ExcluiModalidade");
        EXPECT_EQ(linhas(), "7001,7003") << "deleted at once";
        EXPECT_EQ(e.Q_Titulo_Modalidade.RecordCount(), 2);
        EXPECT_EQ(e.L_TotalLancado->Caption(), "Total Lançado: 85,00");
        // A goods return deletes without a question.
        lista->utiliza_devolucao = 1;
        ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate("ID_TITULO_PAGAR_MODALIDADE", 7003, {}));
        click("B_ExcluiModalidade");
        lista->utiliza_devolucao = 0;
        EXPECT_EQ(linhas(), "7001");
        if (e.MainTable->State() == dsEdit && e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    Local("DELETE FROM erp_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar = 1");
}

// Adding payment data saves a title being edited first, through its own save; modifying saves
// only a title still being inserted.
TEST_F(RegrasTitulo, AddingPaymentDataSavesTheEditedTitleFirst)
{
    Titulo(1, "codigo_banco = 237");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco') ON CONFLICT DO NOTHING");
    Local("DELETE FROM erp_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 1");
    Local("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, "
          "modalidade_pagamento, valor, codigo_indice) VALUES (7001, 1, 237, '01', 80, 1)");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.tbModalidade);
        if (e.MainTable->State() == dsBrowse)
            e.MainTable->Edit();
        e.MainTable->FieldByName("OBSERVACAO")->SetAsString("ANTES DA MODIFICACAO");
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
            EXPECT_NE(Local("SELECT coalesce(observacao, '') FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1").toString(),
                      "ANTES DA MODIFICACAO") << "modify leaves a stored title as it is";
            f.Close();
        });
        click("B_ModificaModalidade");
        e.MainTable->FieldByName("OBSERVACAO")->SetAsString("ANTES DO PAGAMENTO");
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
            EXPECT_EQ(Local("SELECT observacao FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1").toString(),
                      "ANTES DO PAGAMENTO") << "saved before the payment data opens";
            f.Close();
        });
        click("B_AdicionaModalidade");
        EXPECT_EQ(e.MainTable->State(), dsEdit);
        if (e.MainTable->Modified())
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}
