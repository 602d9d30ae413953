// The goods-return wizard on the demo database: a partial re-invoicing of order 9001 (two boxes
// of ribs and ten kilograms of picanha) becomes the recorded return, the re-invoicing order on a
// released load list with the moved boxes, and the abatement instruction on the order's title,
// to the cent; cancelling at any page leaves every table as it was.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "U_AprovacaoTituloPagarDetalhe.h"
#include "U_ERP_Auditoria.h"
#include "U_DevolucaoDigitacaoPedido.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "Menus.h"
#include "Exceptions.h"
#include "TField.h"
#include "U_DevolucaoMercadoria.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_ExportacaoProdutosExpedidos.h"
#include "U_Instrucao_Titulo.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal2.h"
#include "U_Recebimento_Titulo.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Format.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QTableWidget>

#include <functional>

using namespace erp::test;
using namespace devolucao;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Everything a return may write, as one text per table.
const char *const kTabelas[] = {
    "erp_ven.devolucao_pedido", "erp_ven.devolucao_pedido_refaturado", "erp_ven.devolucao_pedido_pagar",
    "erp_ven.devolucao_pedido_instrucao", "erp_ven.pedido", "erp_ven.item_pedido", "erp_ven.item_pedido_lote",
    "erp_ven.controle_etiqueta", "erp_ven.romaneio", "erp_ven.ocorrencia_pedido", "erp_fin.instrucao_titulo",
    "erp_fin.titulo_receber", "erp_fin.titulo_pagar", "erp.clausula_in", "erp_fin.recebimento_fatura",
    "erp_fin.recebimento_titulo", "erp_fin.movimento_bancario"};

QStringList Retrato()
{
    QStringList r;
    for (const char *t : kTabelas)
        r << QString::fromLatin1(t) + QLatin1Char('=') +
                 sql(QStringLiteral("SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), '')) FROM %1 x")
                         .arg(QString::fromLatin1(t)))
                     .toString();
    return r;
}

// The steps of the partial re-invoicing, in order; the road stops after `ate` of them.
enum Etapa { kMotivo = 1, kAtualiza, kAvancaPedido, kNovoPedido, kCaixas, kEscolha, kInstrucao, kConclui };
// The steps of a whole return after the returned order is updated.
enum EtapaIntegral { kPaginaInstrucaoIntegral = 1, kInstrucaoIntegral, kPaginaLiquidacao, kLiquidacao, kConcluiIntegral };

class DevolucaoAssistenteTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        static bool carregado = false;
        if (!carregado) {
            erp::test::carregaDemo();
            sql("INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda)"
                " VALUES (upper(session_user), 901) ON CONFLICT DO NOTHING");
            // A direct settlement type for the titles of a whole return.
            sql(U("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber)"
                  " VALUES (91, 'Devolução integral', 'D', 1) ON CONFLICT DO NOTHING"));
            carregado = true;
        }
        devolucao.tipo = kRefaturamento;
        devolucao.extensao = 0;
        devolucao.codigoEmpresa = 1;
        devolucao.codigoCliente = 9001;
        devolucao.clientePagar = 9001;
        devolucao.sequencialPedido = 9001;
        devolucao.sequencialNotaSaida = 90001;
        devolucao.parametros = LeParametrosFinanceiros(1);
        devolucao.itens = {
            {6201, QStringLiteral("U"), 2, 2, 896.40, 24.90, QStringLiteral("CX"), 2, 24.90, 22.50},
            {6202, QStringLiteral("P"), 10, 1, 685.00, 68.50, QStringLiteral("KG"), 10, 68.50, 62.00},
        };
        devolucao.totalGeral = 1581.40;
        devolucao.totalDesconto = 1581.40;
        devolucao.valorDevolucao = 1581.40;
        devolucao.placaVeiculo = QStringLiteral("ABC1D23");
        devolucao.numeroLacre = QStringLiteral("L-778");
        F_DevolucaoMercadoria = &devolucao;
    }
    void TearDown() override
    {
        F_DevolucaoMercadoria = nullptr;
        UiDataBaseTest::TearDown();
    }

    // Runs the partial re-invoicing up to step `ate` on the showing wizard.
    void Percorre(TF_DevolucaoMercadoriaAssistente *f, int ate)
    {
        EXPECT_EQ(f->Pagina(), 6);
        if (ate < kMotivo)
            return;
        type("CurrencyEdit1", "901");
        pressEnter();
        EXPECT_EQ(f->Label16->Caption(), "Produto fora da temperatura");
        EXPECT_EQ(f->CurrencyEdit1->DisplayText(), "901") << "a reason code, shown without decimals (display format \"0\")";
        click("SpeedButton14", f);
        EXPECT_EQ(f->Pagina(), 0);
        if (ate < kAtualiza)
            return;
        dialogs.expectMessage(QStringLiteral("Confirma atualização do pedido? "), mrYes);
        dialogs.expectMessage(U("Processamento Concluído!"));
        click("B_GerarPedido", f);
        if (ate < kAvancaPedido)
            return;
        click("SpeedButton2", f);
        EXPECT_EQ(f->Pagina(), 4);
        if (ate < kNovoPedido)
            return;
        // An order of the customer saved today (by an earlier return of this program) makes the
        // customer field and the first post ask.
        const bool mesmoDia = sql("SELECT count(*) FROM erp_ven.pedido WHERE codigo_cliente = 9001"
                                  " AND trunc(data_emissao) = trunc(localtimestamp(0))").toInt() > 0;
        dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &e) {
            if (mesmoDia)
                for (int i = 0; i < 2; ++i)
                    dialogs.expectMessage(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mrYes);
            type("DBEdit1", "6210");
            type("DBEdit4", "9001");
            type("DBEdit3", "621");
            EXPECT_EQ(e.L_Condicao->Caption(), "28 dias");  // the customer's one payment condition
            type("DBEdit11", "621");
            click("b_adiciona");
            EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
            EXPECT_EQ(e.L_ValorTotalPedido->Caption(), "1.581,40");
            click("B_Grava");
        });
        click("b_Pedido", f);
        EXPECT_GT(f->pedido, 0);
        click("SpeedButton15", f);
        EXPECT_EQ(f->Pagina(), 8);
        if (ate < kCaixas)
            return;
        dialogs.expectModal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos &t) {
            type("Edt_ItemOrigem", "0");
            type("Edt_ItemDestino", "0");
            focus("cxGridOrigem");
            // The returned order's boxes, ribs first: two of them and the last picanha box.
            const int caixas = t.Q_Origem->RecordCount();
            ASSERT_GE(caixas, 3);
            auto *sel = t.cxGridOrigem->selectionModel();
            sel->clearSelection();
            for (int linha : {0, 1, caixas - 1})
                sel->select(t.cxGridOrigem->model()->index(linha, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            dialogs.expectMessage(U("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de "
                                    "pedido origem/destino ?"),
                                  mrYes);
            click("btnOrigemDestino");
            click("B_Sair");
        });
        click("SpeedButton22", f);
        if (ate < kEscolha)
            return;
        click("SpeedButton23", f);
        EXPECT_EQ(f->Pagina(), 11);
        click("SpeedButton42", f);  // "Instrução"
        EXPECT_EQ(f->Pagina(), 1);
        if (ate < kInstrucao)
            return;
        dialogs.expectModal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo &i) {
            EXPECT_EQ(i.Edit_Instrucao->Text(), "11");
            EXPECT_EQ(i.Lb_Instrucao->Caption(), U("Abatimento por devolução parcial"));
            ASSERT_EQ(i.DBGrid1->rowCount(), 1);
            i.DBGrid1->setCurrentCell(0, 0);
            dialogs.expectModal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe &d) {
                EXPECT_EQ(d.DBEdit1->Text(), "1581,4");  // the returned goods' value
                click("B_OK");
            });
            click("b_adiciona");
            dialogs.expectMessage(QStringLiteral("Operação confirmada !"));
            click("b_confirmar");
            click("B_Sair");
        });
        click("B_Instrucao", f);
        EXPECT_TRUE(f->SpeedButton3->Enabled());
        if (ate < kConclui)
            return;
        click("SpeedButton3", f);  // "&Concluir"
    }

    // The whole of order 9001 comes back: ten boxes of ribs (4.482,00) and fifty kilograms of
    // picanha (3.425,00).
    void DevolucaoIntegral()
    {
        devolucao.tipo = kDevolucao;
        devolucao.extensao = 1;
        devolucao.itens = {
            {6201, QStringLiteral("U"), 10, 10, 4482.00, 24.90, QStringLiteral("CX"), 10, 24.90, 22.50},
            {6202, QStringLiteral("P"), 50, 5, 3425.00, 68.50, QStringLiteral("KG"), 50, 68.50, 62.00},
        };
        devolucao.totalGeral = devolucao.totalDesconto = devolucao.totalDesconto2 = devolucao.valorDevolucao = 7907.00;
    }

    // Runs a whole return from the updated returned order up to step `ate`: the integral-return
    // instruction on title 90001 (page 2), then its settlement at zero (page 3).
    void PercorreIntegral(TF_DevolucaoMercadoriaAssistente *f, int ate)
    {
        Percorre(f, kAtualiza);
        click("SpeedButton2", f);
        EXPECT_EQ(f->Pagina(), 2);
        EXPECT_FALSE(f->SpeedButton9->Enabled());
        if (ate < kInstrucaoIntegral)
            return;
        // A whole return already concluded on the title makes the integral instructions add up to
        // more than this return: the instruction screen asks before closing.
        const bool anterior = Local("SELECT count(*) FROM erp_fin.instrucao_titulo WHERE codigo_instrucao_cobranca = 12"
                                    " AND sequencial_titulo_receber = 90001").toInt() > 0;
        dialogs.expectModal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo &i) {
            EXPECT_EQ(i.Edit_Instrucao->Text(), "12");
            EXPECT_EQ(i.Lb_Instrucao->Caption(), U("Abatimento por devolução integral"));
            ASSERT_EQ(i.DBGrid1->rowCount(), 1);
            i.DBGrid1->setCurrentCell(0, 0);
            dialogs.expectModal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe &d) {
                EXPECT_EQ(d.DBEdit1->Text(), "7.907,00");  // the whole returned value
                click("B_OK");
            });
            click("b_adiciona");
            dialogs.expectMessage(QStringLiteral("Operação confirmada !"));
            click("b_confirmar");
            if (anterior)
                dialogs.expectMessage(U("Valor da Instrução (R$ "), mrYes);
            click("B_Sair");
        });
        click("SpeedButton6", f);
        EXPECT_TRUE(f->SpeedButton9->Enabled());
        EXPECT_FALSE(f->SpeedButton7->Enabled());
        if (ate < kPaginaLiquidacao)
            return;
        click("SpeedButton9", f);
        EXPECT_EQ(f->Pagina(), 3);
        EXPECT_FALSE(f->SpeedButton28->Enabled());
        if (ate < kLiquidacao)
            return;
        dialogs.expectModal<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo &r) {
            EXPECT_TRUE(r.devolucao_integral);
            ASSERT_EQ(r.DBGrid3->rowCount(), 1);
            EXPECT_EQ(r.DBGrid3->item(0, 0)->text(), "90001");
            r.Edit3->SetText(QStringLiteral("91"));
            r.Edit3Exit();
            r.DBGrid3->setCurrentCell(0, 0);
            dialogs.expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe &d) {
                EXPECT_EQ(d.DBEdit1->Text(), "0,00");  // a whole return settles at zero
                click("B_OK", &d);
            });
            click("b_baixar", &r);
            r.Close();
        });
        click("B_Liquidacao", f);
        EXPECT_TRUE(f->SpeedButton28->Enabled());
        EXPECT_FALSE(f->SpeedButton12->Enabled());
        if (ate < kConcluiIntegral)
            return;
        click("SpeedButton28", f);  // "&Concluir"
    }

    // Opens the entry of the re-invoicing order, runs `passos` in it, and cancels the return
    // afterwards: whatever the entry wrote goes with the return's transaction.
    void NaDigitacao(const std::function<void(TF_DevolucaoMercadoriaAssistente &, TF_DevolucaoDigitacaoPedido &)> &passos)
    {
        auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
        showAndActivate(f);
        Percorre(f, kAvancaPedido);
        dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &e) { passos(*f, e); });
        click("b_Pedido", f);
        dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
        click("SpeedButton27", f);
        f->Free();
    }
    // Types the representative and the customer, answering the same-day question when an order of
    // the customer was saved today (then returned: the first post asks it again).
    bool DigitaAgenteECliente()
    {
        const bool mesmoDia = Local("SELECT count(*) FROM erp_ven.pedido WHERE codigo_cliente = 9001"
                                    " AND trunc(data_emissao) = trunc(localtimestamp(0))").toInt() > 0;
        if (mesmoDia)
            dialogs.expectMessage(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mrYes);
        type("DBEdit1", "6210");
        type("DBEdit4", "9001");
        focus("DBEdit3");
        return mesmoDia;
    }
    // The rest of the header, then "&Adiciona Itens" (which saves the header).
    void AdicionaItens(bool mesmoDia)
    {
        type("DBEdit3", "621");
        type("DBEdit11", "621");
        if (mesmoDia)
            dialogs.expectMessage(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mrYes);
        click("b_adiciona");
    }
    // Leaves the entry without saving the header.
    void SaiSemGravar()
    {
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        click("B_Sair");
    }
    QString Campo(TF_DevolucaoMercadoriaAssistente &f, const char *campo)
    {
        return f.Q_Pedido.FieldByName(QString::fromLatin1(campo))->AsString();
    }

    TDevolucaoMercadoria devolucao;
};

TEST_F(DevolucaoAssistenteTest, PartialReinvoicingRecordsTheReturnTheNewOrderTheBoxesAndTheInstruction)
{
    const QVariant romaneiosAntes = sql("SELECT count(*) FROM erp_ven.romaneio");
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kConclui);
    EXPECT_TRUE(devolucao.concluido);
    EXPECT_FALSE(devolucao.assistenteAberto);
    const qint64 novo = qint64(f->pedido);
    ASSERT_GT(novo, 0);
    EXPECT_FALSE(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->InTransaction());

    // The recorded return and what it did to the returned order.
    const qint64 id = qint64(devolucao.idDevolucaoPedido);
    EXPECT_EQ(sql(QStringLiteral("SELECT sequencial_pedido || '/' || sequencial_nota_saida || '/' || codigo_motivo_devolucao"
                                 " || '/' || tipo_devolucao || '/' || coalesce(sequencial_pedido_abatimento::text, '-')"
                                 " FROM erp_ven.devolucao_pedido WHERE id_devolucao_pedido = %1").arg(id)).toString(),
              "9001/90001/901/R/-");
    EXPECT_EQ(sql("SELECT string_agg(sequencial_produto || ':' || quantidade_devolvida || ':' || desconto::numeric(12, 2) || ':' ||"
                  " tipo_devolucao, ' ' ORDER BY sequencial_produto) FROM erp_ven.item_pedido WHERE sequencial_pedido = 9001")
                  .toString(),
              "6201:2:896.40:R 6202:10:685.00:R");

    // The re-invoicing order: the returned items at the returned prices, its link to the return,
    // on a new load list released for shipping with the return's vehicle and seal.
    EXPECT_EQ(sql(QStringLiteral("SELECT codigo_cliente || '/' || codigo_representante || '/' || situacao || '/' ||"
                                 " sequencial_tabela_preco || '/' || sequencial_condicao_pagamento || '/' ||"
                                 " sequencial_regiao_venda || '/' || numero_pedido FROM erp_ven.pedido"
                                 " WHERE sequencial_pedido = %1").arg(novo)).toString(),
              QStringLiteral("9001/621/A/621/621/901/%1").arg(novo));
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(i.sequencial_produto || ':' || i.quantidade || i.tipo_unidade_medida"
                                 " || ':' || i.valor_unitario::numeric(12, 2) || ':' || i.valor_unitario_tabela::numeric(12, 2) || ':' ||"
                                 " round(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * p.peso_liquido"
                                 " * i.valor_unitario ELSE i.quantidade * i.valor_unitario END, 2), ' '"
                                 " ORDER BY i.sequencial_produto) FROM erp_ven.item_pedido i JOIN erp_ven.produto p"
                                 " ON p.sequencial_produto = i.sequencial_produto WHERE i.sequencial_pedido = %1").arg(novo))
                  .toString(),
              "6201:2U:24.90:22.50:896.40 6202:10P:68.50:62.00:685.00");
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.devolucao_pedido_refaturado WHERE id_devolucao_pedido = %1"
                                 " AND sequencial_pedido = %2").arg(id).arg(novo)).toInt(), 1);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.romaneio").toInt(), romaneiosAntes.toInt() + 1);
    EXPECT_EQ(sql(QStringLiteral("SELECT r.liberado || '/' || r.placa_veiculo || '/' || r.numero_lacre || '/' || r.codigo_empresa"
                                 " FROM erp_ven.romaneio r JOIN erp_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio"
                                 " WHERE p.sequencial_pedido = %1").arg(novo)).toString(),
              "1/ABC1D23/L-778/1");

    // Two boxes of ribs and one of picanha moved to the new order's items of their products.
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(l.numero_caixa || '>' || i.sequencial_produto, ' ' ORDER BY l.numero_caixa)"
                                 " FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido i"
                                 " ON i.sequencial_item_pedido = l.sequencial_item_pedido WHERE i.sequencial_pedido = %1")
                      .arg(novo)).toString(),
              "DV-01>6201 DV-02>6201 DV-15>6202");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido i"
                  " ON i.sequencial_item_pedido = l.sequencial_item_pedido WHERE i.sequencial_pedido = 9001").toInt(), 12);

    // The abatement instruction on the order's title, tied to the return.
    EXPECT_EQ(sql(QStringLiteral("SELECT it.codigo_instrucao_cobranca || '/' || it.complemento FROM erp_fin.instrucao_titulo it"
                                 " JOIN erp_ven.devolucao_pedido_instrucao d ON d.sequencial_instrucao_receber ="
                                 " it.sequencial_instrucao_receber WHERE d.id_devolucao_pedido = %1"
                                 " AND it.sequencial_titulo_receber = 90001").arg(id)).toString(),
              "11/1581,4");
    f->Free();
}

// Each row: how far the road goes before "&Cancelar".
TEST_F(DevolucaoAssistenteTest, CancellingAtEveryPageLeavesEveryTableAsItWas)
{
    const struct {
        int ate;
        int pagina;
        const char *cancelar;
    } casos[] = {
        {0, 6, "SpeedButton13"},             // reason, without a question
        {kMotivo, 0, "SpeedButton25"},       // returned order not yet updated
        {kAtualiza, 0, "SpeedButton25"},     // returned order updated
        {kNovoPedido, 8, "SpeedButton32"},   // re-invoicing order on its load list
        {kCaixas, 8, "SpeedButton32"},       // boxes moved
        {kEscolha, 1, "SpeedButton26"},      // instruction page
        {kInstrucao, 1, "SpeedButton26"},    // instruction confirmed
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ate);
        devolucao.concluido = true;
        const QStringList antes = Retrato();
        const auto itens = devolucao.itens;
        auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
        showAndActivate(f);
        Percorre(f, c.ate);
        EXPECT_EQ(f->Pagina(), c.pagina);
        if (QLatin1String(c.cancelar) != QLatin1String("SpeedButton13"))
            dialogs.expectMessage(U("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), mrYes)
                .withType(mtWarning);
        click(QString::fromLatin1(c.cancelar), f);
        EXPECT_FALSE(devolucao.concluido);
        EXPECT_TRUE(devolucao.itens.isEmpty());  // the screen's returned items are removed
        EXPECT_EQ(Retrato(), antes);
        EXPECT_FALSE(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->InTransaction());
        f->Free();
        devolucao.itens = itens;
    }
}

// A whole return of kind "Devolução": after the returned order is updated, page 2 gives title
// 90001 the integral-return instruction for the whole value and page 3 settles it at zero.
TEST_F(DevolucaoAssistenteTest, WholeReturnInstructsAndSettlesTheTitle)
{
    DevolucaoIntegral();
    QList<double> antes;
    for (const char *c : {"quantidade_devolvida", "desconto"})
        for (int produto : {6201, 6202})
            antes << sql(QStringLiteral("SELECT coalesce(%1, 0) FROM erp_ven.item_pedido WHERE sequencial_pedido = 9001"
                                        " AND sequencial_produto = %2").arg(QString::fromLatin1(c)).arg(produto)).toDouble();
    antes = {antes[0], antes[2], antes[1], antes[3]};  // per product: quantity, value
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    PercorreIntegral(f, kConcluiIntegral);
    EXPECT_TRUE(devolucao.concluido);
    EXPECT_FALSE(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->InTransaction());
    const qint64 id = qint64(devolucao.idDevolucaoPedido);
    EXPECT_EQ(sql(QStringLiteral("SELECT tipo_devolucao FROM erp_ven.devolucao_pedido WHERE id_devolucao_pedido = %1").arg(id))
                  .toString(),
              "D");
    // The returned order's items carry the whole return (added to what earlier returns left).
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(sequencial_produto || ':' || (quantidade_devolvida - a.q) || ':' ||"
                                 " (desconto - a.d)::numeric(12, 2), ' ' ORDER BY sequencial_produto)"
                                 " FROM erp_ven.item_pedido i JOIN (VALUES (6201, %1, %2), (6202, %3, %4)) a(p, q, d)"
                                 " ON a.p = i.sequencial_produto WHERE sequencial_pedido = 9001")
                      .arg(antes[0]).arg(antes[1]).arg(antes[2]).arg(antes[3])).toString(),
              "6201:10:4482.00 6202:50:3425.00");
    EXPECT_EQ(sql(QStringLiteral("SELECT it.codigo_instrucao_cobranca || '/' || it.complemento FROM erp_fin.instrucao_titulo it"
                                 " JOIN erp_ven.devolucao_pedido_instrucao d ON d.sequencial_instrucao_receber ="
                                 " it.sequencial_instrucao_receber WHERE d.id_devolucao_pedido = %1"
                                 " AND it.sequencial_titulo_receber = 90001").arg(id)).toString(),
              "12/7.907,00");
    EXPECT_EQ(sql("SELECT codigo_tipo_baixa || '/' || valor_liquido::numeric(12, 2) FROM erp_fin.recebimento_fatura"
                  " WHERE sequencial_titulo_receber = 90001").toString(),
              "91/0.00");
    f->Free();
}

// Each row: how far the whole return goes before "&Cancelar" on page 2 or 3.
TEST_F(DevolucaoAssistenteTest, CancellingAWholeReturnOnItsInstructionOrSettlementPageWritesNothing)
{
    DevolucaoIntegral();
    const struct {
        int ate;
        int pagina;
        const char *cancelar;
    } casos[] = {
        {kPaginaInstrucaoIntegral, 2, "SpeedButton10"},
        {kInstrucaoIntegral, 2, "SpeedButton10"},
        {kPaginaLiquidacao, 3, "SpeedButton29"},
        {kLiquidacao, 3, "SpeedButton29"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ate);
        const QStringList antes = Retrato();
        const auto itens = devolucao.itens;
        auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
        showAndActivate(f);
        PercorreIntegral(f, c.ate);
        EXPECT_EQ(f->Pagina(), c.pagina);
        dialogs.expectMessage(U("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), mrYes);
        click(QString::fromLatin1(c.cancelar), f);
        EXPECT_FALSE(devolucao.concluido);
        EXPECT_EQ(Retrato(), antes);
        EXPECT_FALSE(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->InTransaction());
        f->Free();
        devolucao.itens = itens;
    }
}

TEST_F(DevolucaoAssistenteTest, PageFlowByKindOfReturn)
{
    // Kind 2 starts on the instruction page and skips the reason; a rejected return (5) cannot
    // pass the reason page.
    devolucao.tipo = kInstrucoes;
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    EXPECT_EQ(f->Pagina(), 5);
    EXPECT_FALSE(f->SpeedButton11->Enabled());
    EXPECT_FALSE(f->SpeedButton8->Enabled());
    dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrNo);
    click("SpeedButton30");
    EXPECT_EQ(f->Pagina(), 5);
    f->Close();
    f->Free();

    devolucao.tipo = kDevolucaoRejeitada;
    f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    dialogs.expectMessage(U("É necessário informar o motivo da Devolução! ")).withType(mtInformation);
    type("CurrencyEdit1", "0");
    pressEnter();
    EXPECT_FALSE(f->SpeedButton14->Enabled());
    retype("CurrencyEdit1", "902");
    pressEnter();
    click("SpeedButton14");
    EXPECT_EQ(f->Pagina(), 6);
    f->Close();
    f->Free();
}

// The return type letter recorded for each kind and the instruction code the instruction step
// proposes (first match of the finance parameters: weight loss and classification 13, partial
// 11, bonus 14); cancelled afterwards.
TEST_F(DevolucaoAssistenteTest, EachKindRecordsItsReturnTypeAndProposesItsInstruction)
{
    const struct {
        int tipo;
        bool quebraPeso;
        const char *letra;
        const char *instrucao;
        int pagina;            // page of the instruction step
        const char *botao;     // its "&Instrução"
        const char *cancelar;
    } casos[] = {
        {kDevolucao, false, "D", "11", 1, "B_Instrucao", "SpeedButton26"},
        {kDevolucao, true, "Q", "13", 1, "B_Instrucao", "SpeedButton26"},
        {kBonificacao, false, "B", "14", 1, "B_Instrucao", "SpeedButton26"},
        {kClassificacao, false, "D", "13", 9, "SpeedButton33", "SpeedButton36"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.letra + std::string("/") + c.instrucao);
        devolucao.tipo = c.tipo;
        devolucao.quebraPeso = c.quebraPeso;
        const QStringList antes = Retrato();
        const auto itens = devolucao.itens;
        auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
        showAndActivate(f);
        Percorre(f, kAtualiza);
        EXPECT_EQ(f->tipo_devolucao, QString::fromLatin1(c.letra));
        EXPECT_EQ(Local(QStringLiteral("SELECT tipo_devolucao FROM erp_ven.devolucao_pedido WHERE id_devolucao_pedido = %1")
                            .arg(qint64(devolucao.idDevolucaoPedido))).toString(),
                  QString::fromLatin1(c.letra));
        click("SpeedButton2", f);
        EXPECT_EQ(f->Pagina(), c.pagina);
        dialogs.expectModal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo &i) {
            EXPECT_EQ(i.Edit_Instrucao->Text(), QString::fromLatin1(c.instrucao));
            EXPECT_FALSE(i.B_Pesquisa->Enabled());
            click("B_Sair");
        });
        click(QString::fromLatin1(c.botao), f);
        dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
        click(QString::fromLatin1(c.cancelar), f);
        EXPECT_EQ(Retrato(), antes);
        f->Free();
        devolucao.itens = itens;
    }
}

// The items of the re-invoicing order: unit prices compared with the minimum after rounding both
// to cents (22,496 passes a minimum of 22,50, 22,494 does not); an order already at the item limit
// takes no further post; closing the entry with no item left deletes the order and its link.
TEST_F(DevolucaoAssistenteTest, ReturnOrderItemsMinimumPriceItemLimitAndEmptyOrder)
{
    const QVariant limite = sql("SELECT limite_itens_pedido FROM erp.config_erp");
    sql("UPDATE erp.config_erp SET utiliza_tabela_preco = 1, limite_itens_pedido = 0");
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kAvancaPedido);
    const bool mesmoDia = sql("SELECT count(*) FROM erp_ven.pedido WHERE codigo_cliente = 9001"
                              " AND trunc(data_emissao) = trunc(localtimestamp(0))").toInt() > 0;
    dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &e) {
        if (mesmoDia)
            for (int i = 0; i < 2; ++i)
                dialogs.expectMessage(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mrYes);
        type("DBEdit1", "6210");
        type("DBEdit4", "9001");
        type("DBEdit3", "621");
        type("DBEdit11", "621");
        click("b_adiciona");
        TQuery &itens = e.Q_Item_Pedido;
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 6201));
        const qint64 item = itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsLargeInt();

        itens.Edit();
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(22.494);
        dialogs.expectMessage(U("Valor unitário não pode ser menor que 22,50 !")).withType(mtWarning);
        EXPECT_THROW(itens.Post(), EAbort);
        itens.Cancel();
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
        itens.Edit();
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(22.496);
        itens.Post();
        EXPECT_EQ(Local(QStringLiteral("SELECT valor_unitario || '/' || valor_unitario_tabela::numeric(12, 2) FROM erp_ven.item_pedido"
                                       " WHERE sequencial_item_pedido = %1").arg(item)).toString(),
                  "22.496/22.50");  // a re-invoicing keeps the returned table price

        // Two items stored and a limit of one: nothing more is posted.
        e.LimiteItensPedido = 1;
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
        itens.Edit();
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(3);
        dialogs.expectMessage(QStringLiteral("Quantidade de itens maior que a quantidade permitida.")).withType(mtWarning);
        EXPECT_THROW(itens.Post(), EAbort);
        itens.Cancel();

        // Every item deleted: leaving deletes the order and its link to the return.
        while (!itens.IsEmpty())
            click("SpeedButton4");
        click("B_Sair");
    });
    click("b_Pedido", f);
    const qint64 novo = qint64(f->pedido);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_pedido = %1").arg(novo)).toInt(), 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = %1")
                        .arg(novo)).toInt(), 0);
    dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
    click("SpeedButton27", f);
    f->Free();
    sql(QStringLiteral("UPDATE erp.config_erp SET utiliza_tabela_preco = 0, limite_itens_pedido = %1").arg(limite.toInt()));
}

// A bonus return of an order whose category is a bonus operation concludes right after the
// returned order is updated, without instruction; of another category it goes on to the
// instruction, whose button then leads to the receivable title.
TEST_F(DevolucaoAssistenteTest, BonusReturnOfABonusOrderConcludesAfterTheUpdate)
{
    devolucao.tipo = kRetornoBonificacao;
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kAtualiza);
    click("SpeedButton2", f);
    EXPECT_EQ(f->Pagina(), 1);
    EXPECT_EQ(f->SpeedButton3->Caption(), U("&Avançar >"));
    dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
    click("SpeedButton26", f);
    f->Free();

    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 622 WHERE sequencial_pedido = 9001");
    devolucao.itens = {{6202, QStringLiteral("P"), 1, 1, 68.50, 68.50, QStringLiteral("KG"), 1, 68.50, 62.00}};
    f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kAtualiza);
    click("SpeedButton2", f);
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 621 WHERE sequencial_pedido = 9001");
    EXPECT_TRUE(devolucao.concluido);
    EXPECT_EQ(sql(QStringLiteral("SELECT tipo_devolucao FROM erp_ven.devolucao_pedido WHERE id_devolucao_pedido = %1")
                      .arg(qint64(devolucao.idDevolucaoPedido))).toString(),
              "B");
    f->Free();
}

// A return with a payable title: leaving the title editor without saving keeps the wizard on the
// returned-order page with its buttons on, and links no title to the return.
TEST_F(DevolucaoAssistenteTest, PayableTitleStepWithoutATitleStaysOnItsPage)
{
    // The clerk sees every payable of the company (the demo's among them): leaving the editor
    // without saving must still link none of them to the return.
    sql("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario)"
        " SELECT e, upper(session_user) FROM generate_series(1, 5) e ON CONFLICT DO NOTHING");
    sql(U("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar)"
          " VALUES (8601, 'Conferente', upper(session_user), 1) ON CONFLICT DO NOTHING"));
    sql("UPDATE erp_rh.funcionario SET visualizar_titulo_pagar = 1 WHERE username = upper(session_user)");
    struct Limpa {  // the clerk's rights are this test's only
        ~Limpa()
        {
            sql("DELETE FROM erp_fin.especie_titulo_usuario WHERE usuario = upper(session_user);"
                "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 8601");
        }
    } limpa;
    ASSERT_GT(sql("SELECT count(*) FROM erp_fin.titulo_pagar WHERE codigo_empresa = 1").toInt(), 0);
    devolucao.tipo = kDevolucaoTituloPagar;
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kAtualiza);
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        click("B_Sair");
    });
    click("SpeedButton2", f);
    EXPECT_EQ(f->gerou_titulo, 0);
    EXPECT_EQ(f->Pagina(), 0);
    EXPECT_EQ(f->SpeedButton2->Caption(), QStringLiteral("&Avançar"));
    EXPECT_TRUE(f->SpeedButton2->Enabled());
    EXPECT_TRUE(f->SpeedButton25->Enabled());
    EXPECT_EQ(Local("SELECT count(*) FROM erp_ven.devolucao_pedido_pagar").toInt(), 0);
    dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
    click("SpeedButton25", f);
    f->Free();
}

// With order numbering control on, the numbering row of the re-invoicing order goes with the
// order's own insert: an entry left without saving leaves none. A category of neither the
// customer nor the representative is refused when its field is left.
TEST_F(DevolucaoAssistenteTest, NumberingRowOnlyWithTheSavedOrderAndForeignCategoryRefused)
{
    const QVariant controla = sql("SELECT controla_numeracao_pedido FROM erp.config_erp");
    sql("UPDATE erp.config_erp SET controla_numeracao_pedido = 1");
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kAvancaPedido);
    dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &) {
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        click("B_Sair");
    });
    click("b_Pedido", f);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_ven.ocorrencia_pedido WHERE sequencial_pedido = %1")
                        .arg(qint64(f->pedido))).toInt(), 0);

    const bool mesmoDia = sql("SELECT count(*) FROM erp_ven.pedido WHERE codigo_cliente = 9001"
                              " AND trunc(data_emissao) = trunc(localtimestamp(0))").toInt() > 0;
    f->SpeedButton16->SetEnabled(true);
    dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &) {
        const QString mesmaData = U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?");
        type("DBEdit1", "6210");
        type("DBEdit4", "9001");
        if (mesmoDia)
            dialogs.expectMessage(mesmaData, mrYes);
        type("DBEdit3", "622");
        dialogs.expectMessage(U("Essa Categoria não pertence a este Cliente ou Representante!")).withType(mtWarning);
        EXPECT_FALSE(focus("DBEdit11"));
        retype("DBEdit3", "621");
        type("DBEdit11", "621");
        if (mesmoDia)
            dialogs.expectMessage(mesmaData, mrYes);
        click("b_adiciona");
        click("B_Grava");
    });
    click("b_Pedido", f);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_ven.ocorrencia_pedido WHERE sequencial_pedido = %1")
                        .arg(qint64(f->pedido))).toInt(), 1);
    dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
    click("SpeedButton27", f);
    f->Free();
    sql(QStringLiteral("UPDATE erp.config_erp SET controla_numeracao_pedido = %1").arg(controla.toInt()));
}

// The header's query of an invoiced order: its totals over the result, its state, and the
// columns an existing order's edit writes (commission, quota, redispatch carrier).
TEST_F(DevolucaoAssistenteTest, OrderHeaderTotalsAndTheColumnsAnEditWrites)
{
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    f->AbrePedido(9001);
    TQuery &p = f->Q_Pedido;
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->DisplayText(), "7.907,00");
    EXPECT_EQ(p.FieldByName(QStringLiteral("TOTAL_PESO"))->DisplayText(), "230,0");  // 10 boxes of 18 kg and 50 kg
    EXPECT_EQ(p.FieldByName(QStringLiteral("TOTAL_PEDIDO"))->AsInteger(), 1);
    EXPECT_EQ(p.FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString(), "FATURADO");
    EXPECT_EQ(p.FieldByName(QStringLiteral("SITUACAO_PEDIDO"))->AsString(), "C");  // above the species' minimum of 500
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    p.Edit();
    p.FieldByName(QStringLiteral("COMISSAO"))->SetAsFloat(2.5);
    p.FieldByName(QStringLiteral("SEQUENCIAL_COTA"))->SetAsInteger(31);
    p.FieldByName(QStringLiteral("SEQUENCIAL_REDESPACHO"))->SetAsInteger(41);
    p.Post();
    p.ApplyUpdates();
    EXPECT_EQ(Local("SELECT comissao || '/' || sequencial_cota || '/' || sequencial_redespacho FROM erp_ven.pedido"
                    " WHERE sequencial_pedido = 9001").toString(),
              "2.5/31/41");
    db->Rollback();
    f->Free();
}

// Leaving the commercial section takes the description and the price table of the customer's
// section row; a section the customer lacks changes nothing.
TEST_F(DevolucaoAssistenteTest, SectionFieldOnLeaving)
{
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &f, TF_DevolucaoDigitacaoPedido &e) {
        Local(U("INSERT INTO erp_ven.secao_comercial (id_secao_comercial, descricao) VALUES (901, 'Açougue'),"
                " (902, 'Boutique de carnes'), (903, 'Atacado');"
                "INSERT INTO erp_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente, sequencial_tabela_preco)"
                " VALUES (901, 9001, 622), (902, 9001, 621)"));
        DigitaAgenteECliente();
        ASSERT_TRUE(e.Panel_Secao->isVisible());
        EXPECT_EQ(focusedName(), "DBEdit9");  // leaving the customer goes to his section
        const struct {
            const char *secao, *descricao, *tabela, *descricaoTabela;
        } casos[] = {
            {"901", "Açougue", "200", "Tabela Atacado RS"},
            {"903", "Açougue", "200", "Tabela Atacado RS"},  // not the customer's: as it was
            {"902", "Boutique de carnes", "100", "Tabela Varejo SP"},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.secao);
            retype("DBEdit9", QString::fromLatin1(c.secao));
            ASSERT_TRUE(focus("DBEdit3"));
            EXPECT_EQ(Campo(f, "DESCRICAO_SECAO_COMERCIAL"), U(c.descricao));
            EXPECT_EQ(e.L_Secao->Caption(), U(c.descricao));
            EXPECT_EQ(Campo(f, "NUMERO_TABELA"), QString::fromLatin1(c.tabela));
            EXPECT_EQ(Campo(f, "DESCRICAO_TABELA_PRECO"), QString::fromLatin1(c.descricaoTabela));
        }
        SaiSemGravar();
    });
}

// The sales region: a user who sees every order may take any region; otherwise only one of his
// regions, and another one sends the focus back with the name cleared, without a message.
TEST_F(DevolucaoAssistenteTest, RegionFieldOnLeaving)
{
    sql(U("INSERT INTO erp_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (902, 'Interior') ON CONFLICT DO NOTHING;"
          "INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) VALUES (9901,"
          " 'Conferente', upper(session_user), 1) ON CONFLICT DO NOTHING"));
    const struct {
        int visualizar;
        const char *regiao, *nome;
        bool ficaNoCampo;
    } casos[] = {
        {0, "901", "Grande São Paulo", false},
        {0, "902", "", true},
        {0, "0", "", false},
        {1, "902", "Interior", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.visualizar) + "/" + c.regiao);
        sql(QStringLiteral("UPDATE erp_rh.funcionario SET visualizar_pedidos = %1 WHERE username = upper(session_user)")
                .arg(c.visualizar));
        NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &f, TF_DevolucaoDigitacaoPedido &e) {
            type("DBEdit7", QString::fromLatin1(c.regiao));
            EXPECT_EQ(!focus("DBEdit3"), c.ficaNoCampo);
            EXPECT_EQ(Campo(f, "REGIAO_VENDA"), U(c.nome));
            EXPECT_EQ(e.L_Regiao->Caption(), U(c.nome));
            SaiSemGravar();
        });
    }
    sql("UPDATE erp_rh.funcionario SET visualizar_pedidos = NULL WHERE username = upper(session_user)");
}

// In the sales-team mode the team code typed gives the user's team; a team of others clears the
// description and key, without a message. The lookup lists only the user's teams.
TEST_F(DevolucaoAssistenteTest, SalesTeamFieldOnLeavingAndItsLookup)
{
    sql("INSERT INTO erp_ven.equipe_venda (codigo_equipe_venda, descricao, id_equipe_venda) VALUES (71, 'Equipe Capital', 7101),"
        " (72, 'Equipe Interior', 7201) ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_ven.equipe_venda_usuario (codigo_equipe_venda, username) VALUES (71, upper(session_user))"
        " ON CONFLICT DO NOTHING;"
        "UPDATE erp_ven.parametros SET filtro_digitacao_pedido = 'E' WHERE codigo_empresa = 1");
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &f, TF_DevolucaoDigitacaoPedido &e) {
        ASSERT_TRUE(e.Panel_EquipeVenda->isVisible());
        EXPECT_FALSE(e.Panel_RegiaoVenda->isVisible());
        const struct {
            const char *equipe, *descricao, *id;
        } casos[] = {{"71", "Equipe Capital", "7101"}, {"72", "", ""}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.equipe);
            retype("dbEquipeVenda", QString::fromLatin1(c.equipe));
            ASSERT_TRUE(focus("DBEdit3"));
            EXPECT_EQ(Campo(f, "DESCRICAO_EQUIPE_VENDA"), QString::fromLatin1(c.descricao));
            EXPECT_EQ(Campo(f, "ID_EQUIPE_VENDA"), QString::fromLatin1(c.id));
        }
        focus("dbEquipeVenda");
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
            EXPECT_EQ(l.Query->RecordCount(), 1);
            click(QStringLiteral("B_OK"), &l);
        });
        key(Qt::Key_F3);
        EXPECT_EQ(Campo(f, "CODIGO_EQUIPE_VENDA"), "71");
        EXPECT_EQ(e.L_EquipeVenda->Caption(), "Equipe Capital");
        SaiSemGravar();
    });
    sql("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = 'R' WHERE codigo_empresa = 1");
}

// "Data Entrega": ticking opens the date; unticking clears it, closes the field and goes on to
// the representative of a new order.
TEST_F(DevolucaoAssistenteTest, DeliveryDateFollowsItsBox)
{
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &f, TF_DevolucaoDigitacaoPedido &e) {
        EXPECT_FALSE(e.DBDateEdit1->isEnabled());
        click("CheckBox1");
        EXPECT_TRUE(e.DBDateEdit1->isEnabled());
        EXPECT_EQ(focusedName(), "DBDateEdit1");
        f.Q_Pedido.FieldByName(QStringLiteral("DATA_ENTREGA"))->SetAsDateTime(QDateToDateTime(QDate(2026, 12, 28)));
        click("CheckBox1");
        EXPECT_TRUE(f.Q_Pedido.FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull());
        EXPECT_FALSE(e.DBDateEdit1->isEnabled());
        EXPECT_EQ(focusedName(), "DBEdit1");
        SaiSemGravar();
    });
}

// Header lookups put the chosen row into the field and run its exit: the representative's
// price tables, the payment conditions of the customer's situation, the species of the
// representative (shown by type) and the customer's categories.
TEST_F(DevolucaoAssistenteTest, HeaderLookupsFillTheFieldAndRunItsExit)
{
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &f, TF_DevolucaoDigitacaoPedido &e) {
        DigitaAgenteECliente();
        // The customer's own price table is taken and locked.
        EXPECT_EQ(Campo(f, "NUMERO_TABELA"), "100");
        EXPECT_FALSE(e.B_TabelaPreco->Enabled());
        const struct {
            const char *botao;
            int linhas;
            const char *coluna;
            QVariant valor;
            const char *resultado;
            TLabel *descricao;
            const char *texto;
        } casos[] = {
            {"B_CondicaoPagamento", 1, "Código", QStringLiteral("28"), "CODIGO_CONDICAO_PAGAMENTO", e.L_Condicao,
             "28 dias"},
            {"B_EspeciePagamento", 2, "Código", 621, "ID_ESPECIE_COBRANCA", e.L_Especie, "Boleto Bancário"},
            {"B_Categoria", -1, "Código", 621, "SEQUENCIAL_CATEGORIA_PEDIDO", e.L_Categoria,
             "Venda Mercado Interno"},
            {"SpeedButton1", -1, "Código Empresa", 1, "CODIGO_EMPRESA", nullptr, nullptr},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.botao);
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
                if (c.linhas >= 0) {
                    EXPECT_EQ(l.Query->RecordCount(), c.linhas);
                }
                TField *coluna = l.Query->FieldByName(U(c.coluna));
                for (l.Query->First(); !l.Query->Eof() && coluna->AsString() != c.valor.toString();)
                    l.Query->Next();
                ASSERT_FALSE(l.Query->Eof());
                click(QStringLiteral("B_OK"), &l);
            });
            click(QString::fromLatin1(c.botao));
            EXPECT_EQ(Campo(f, c.resultado), c.valor.toString());
            if (c.descricao) {
                EXPECT_EQ(c.descricao->Caption(), U(c.texto));
            }
        }
        SaiSemGravar();
    });
}

// The credit panel of the customer typed: the finance package's limit, debt (the open title
// 90001) and the balance without the pending orders; the limit per order and the situation.
TEST_F(DevolucaoAssistenteTest, CustomerCreditPanel)
{
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &, TF_DevolucaoDigitacaoPedido &e) {
        EXPECT_EQ(e.L_LimiteCredito->Caption(), "");
        DigitaAgenteECliente();
        const double pendentes = Local("SELECT erp_fin.pkg_cliente__pedidos_pendentes(9001, 1, 0)").toDouble();
        EXPECT_EQ(e.L_LimiteCredito->Caption(), "50.000,00");
        EXPECT_EQ(e.L_Debito->Caption(), "7.907,00");
        EXPECT_EQ(e.L_Saldo->Caption(), FormatFloat(QStringLiteral("#,###,###,##0.00"), 42093.00 - pendentes));
        EXPECT_EQ(e.L_LimitePedido->Caption(), "0,00");
        EXPECT_EQ(e.L_SituacaoCliente->Caption(), "Liberado");
        SaiSemGravar();
    });
}

// The discount tab by the representative's flags (promotional, granted, special) and the
// customer's permission for the special one; a discount that may not be given becomes zero.
TEST_F(DevolucaoAssistenteTest, DiscountTabByTheRepresentativeAndTheCustomer)
{
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &f, TF_DevolucaoDigitacaoPedido &e) {
        EXPECT_FALSE(e.TabDescontos->TabVisible());  // a new order
        DigitaAgenteECliente();
        const struct {
            int promocional, concedido, especial, permiteCliente;
            bool aba, linhaPromocional, linhaFinanceiro, linhaEspecial;
        } casos[] = {
            {0, 0, 0, 0, false, false, false, false}, {1, 0, 0, 0, true, true, false, false},
            {0, 1, 0, 0, true, false, true, false},   {0, 0, 1, 0, false, false, false, false},
            {0, 0, 1, 1, true, false, false, true},   {1, 1, 1, 1, true, true, true, true},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(testing::Message() << c.promocional << c.concedido << c.especial << c.permiteCliente);
            Local(QStringLiteral("UPDATE erp_fin.representante SET desconto_promocional = %1, desconto_concedido = %2,"
                                 " desconto_especial = %3 WHERE codigo_representante = 621;"
                                 "UPDATE erp_fin.cliente SET permitir_desconto_especial = %4 WHERE codigo_cliente = 9001")
                      .arg(c.promocional).arg(c.concedido).arg(c.especial).arg(c.permiteCliente));
            for (const char *d : {"DESCONTO_PROMOCIONAL", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL"})
                f.Q_Pedido.FieldByName(QString::fromLatin1(d))->SetAsFloat(5);
            retype("DBEdit1", "6210");
            ASSERT_TRUE(focus("DBEdit3"));
            EXPECT_EQ(e.TabDescontos->TabVisible(), c.aba);
            if (!c.aba)
                continue;  // nothing else changes
            EXPECT_EQ(!e.Linha_DescontoPromocional->isHidden(), c.linhaPromocional);
            EXPECT_EQ(!e.Linha_DescontoDuplicata->isHidden(), c.linhaFinanceiro);
            EXPECT_EQ(!e.Linha_DescontoEspecial->isHidden(), c.linhaEspecial);
            EXPECT_EQ(Campo(f, "DESCONTO_PROMOCIONAL"), c.linhaPromocional ? "5" : "0");
            EXPECT_EQ(Campo(f, "DESCONTO_DUPLICATA"), c.linhaFinanceiro ? "5" : "0");
            EXPECT_EQ(Campo(f, "DESCONTO_ESPECIAL"), c.linhaEspecial ? "5" : "0");
        }
        SaiSemGravar();
    });
}

// The item grid: a letter in the "Und" column switches the unit of the item being edited (G, K,
// P to kilograms; N, U to units; others nothing); leaving "Quantidade" or "Unitário" recomputes
// the total, a box item by its net weight.
TEST_F(DevolucaoAssistenteTest, ItemGridUnitKeysAndTotalOnLeavingAColumn)
{
    NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &, TF_DevolucaoDigitacaoPedido &e) {
        AdicionaItens(DigitaAgenteECliente());
        TQuery &itens = e.Q_Item_Pedido;
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 6201));
        ASSERT_TRUE(focus("DBGrid1"));
        e.DBGrid1->SetSelectedIndex(4);  // "Und"
        EXPECT_EQ(itens.State(), dsEdit);  // entering a column edits the items
        const struct {
            Qt::Key tecla;
            const char *unidade;
        } teclas[] = {{Qt::Key_K, "KG"}, {Qt::Key_U, "UN"}, {Qt::Key_G, "KG"}, {Qt::Key_X, "KG"},
                      {Qt::Key_N, "UN"}, {Qt::Key_P, "KG"}};
        for (const auto &t : teclas) {
            key(t.tecla);
            EXPECT_EQ(itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString(), t.unidade) << t.tecla;
        }
        itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("UN"));
        e.DBGrid1->SetSelectedIndex(3);
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(3);
        e.DBGrid1->SetSelectedIndex(5);  // leaves "Quantidade": 3 boxes x 18 kg x 24,90
        EXPECT_DOUBLE_EQ(itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 1344.60);
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(25.005);
        e.DBGrid1->SetSelectedIndex(6);  // leaves "Unitário": rounded to the cent
        EXPECT_DOUBLE_EQ(itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 1350.27);
        itens.Cancel();
        // Not in edit: the keys change nothing.
        e.DBGrid1->SetSelectedIndex(4);
        itens.Cancel();
        key(Qt::Key_K);
        EXPECT_EQ(itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString(), "UN");
        click("B_Sair");  // the header was saved by "&Adiciona Itens"
    });
}

// The three billing-criterion columns show only for a company that bills by the criterion; the
// order's weight counts kilograms as typed and boxes by the product's net weight (2 x 18 kg + 10 kg),
// and follows a posted quantity and a deleted item.
TEST_F(DevolucaoAssistenteTest, BillingColumnsByTheCompanyAndTheOrderWeightFollowsItsItems)
{
    const int criterioAntes = sql("SELECT habilita_criterio_faturamento FROM erp_ven.parametros WHERE codigo_empresa = 1").toInt();
    const auto devolvidos = devolucao.itens;  // cancelling a return takes its items off
    for (const int criterio : {0, 1}) {
        SCOPED_TRACE(criterio);
        devolucao.itens = devolvidos;
        sql(QStringLiteral("UPDATE erp_ven.parametros SET habilita_criterio_faturamento = %1 WHERE codigo_empresa = 1").arg(criterio));
        NaDigitacao([&](TF_DevolucaoMercadoriaAssistente &, TF_DevolucaoDigitacaoPedido &e) {
            const char *const titulos[] = {"Unidade Faturamento", "Quantidade Faturamento", "Vr. Unitário Faturamento"};
            for (int c = 7; c < 10; ++c) {
                EXPECT_EQ(e.DBGrid1->Columns(c)->Title(), U(titulos[c - 7]));
                EXPECT_EQ(e.DBGrid1->Columns(c)->Visible(), criterio == 1) << c;
                EXPECT_EQ(e.DBGrid1->isColumnHidden(c), criterio != 1) << c;
            }
            EXPECT_EQ(e.L_PesoTotalPedido->Caption(), "0,000");
            AdicionaItens(DigitaAgenteECliente());
            EXPECT_EQ(e.L_PesoTotalPedido->Caption(), "46,000");
            TQuery &itens = e.Q_Item_Pedido;
            // The returned billing criterion, as the grid shows it.
            ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 6201));
            EXPECT_EQ(e.DBGrid1->CellText(e.DBGrid1->Row(), 7), "CX");
            EXPECT_EQ(e.DBGrid1->CellText(e.DBGrid1->Row(), 8), "2,00");
            EXPECT_EQ(e.DBGrid1->CellText(e.DBGrid1->Row(), 9), "24,90");
            ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 6202));
            itens.Edit();
            itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(12.5);
            itens.Post();
            EXPECT_EQ(e.L_PesoTotalPedido->Caption(), "48,500");
            ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 6201));
            click("SpeedButton4");
            EXPECT_EQ(e.L_PesoTotalPedido->Caption(), "12,500");
            EXPECT_EQ(e.L_ValorTotalPedido->Caption(), "856,25");  // 12,5 kg x 68,50
            click("B_Sair");  // the header was saved by "&Adiciona Itens"
        });
    }
    sql(QStringLiteral("UPDATE erp_ven.parametros SET habilita_criterio_faturamento = %1 WHERE codigo_empresa = 1").arg(criterioAntes));
}

// "Novo" saves the order typed (with the header checks) and starts another on the same return;
// saving the second puts both on the one load list made when the entry closes.
TEST_F(DevolucaoAssistenteTest, NewOrderSavesTheFirstAndBothGoOnTheLoadList)
{
    auto *f = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
    showAndActivate(f);
    Percorre(f, kAvancaPedido);
    qint64 primeiro = 0;
    dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &e) {
        for (int pedido = 0; pedido < 2; ++pedido) {
            SCOPED_TRACE(pedido);
            AdicionaItens(DigitaAgenteECliente());  // the second asks: the first is saved today
            EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
            if (pedido == 0) {
                primeiro = qint64(f->pedido);
                click("B_Novo");
                EXPECT_NE(qint64(f->pedido), primeiro);
                EXPECT_EQ(f->Q_Pedido.State(), dsInsert);
                EXPECT_TRUE(e.b_adiciona->Enabled());
                EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 0);
                EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_pedido = %1")
                                    .arg(primeiro)).toInt(), 1);
            }
        }
        click("B_Grava");
    });
    click("b_Pedido", f);
    const qint64 segundo = qint64(f->pedido);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(DISTINCT sequencial_romaneio) || '/' || count(sequencial_romaneio)"
                                   " FROM erp_ven.pedido WHERE sequencial_pedido IN (%1, %2)").arg(primeiro).arg(segundo))
                  .toString(),
              "1/2");
    dialogs.expectMessage(U("Todo processo já realizado será desfeito!"), mrYes);
    click("SpeedButton27", f);
    f->Free();
}

// The return details of title 90001: one discounted item listed once per debit row of the
// agent's account; the totals leave the debit rows to "Extorno Comissão"; the title and the order
// open read-only, and the approval list's timer is switched back on.
TEST_F(DevolucaoAssistenteTest, ReturnDetailsListEachDebitRowAndOpenTheTitleAndOrderReadOnly)
{
    // A clerk who sees every title (the employee row the demo gives the session's user too).
    sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber)"
        " VALUES (9901, 'Conferente', upper(session_user), 1) ON CONFLICT DO NOTHING");
    sql("UPDATE erp_rh.funcionario SET visualizar_titulo_receber = 1 WHERE username = upper(session_user)");
    sql("UPDATE erp_ven.item_pedido SET desconto = 100, quantidade_devolvida = 2, codigo_motivo_devolucao = 901,"
        " tipo_devolucao = 'D' WHERE sequencial_item_pedido = 90011;"
        "UPDATE erp_ven.item_pedido SET desconto = 0 WHERE sequencial_item_pedido = 90012;"
        "INSERT INTO erp_fin.especie_comissao (id_especie_comissao, nome, operacao) VALUES (901, 'Estorno', 'D'),"
        " (902, 'Comissão', 'C') ON CONFLICT DO NOTHING;"
        "DELETE FROM erp_fin.conta_corrente_agente WHERE sequencial_pedido = 9001;"
        "INSERT INTO erp_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, id_especie_comissao,"
        " sequencial_pedido, data_criacao, data, documento, valor_base, aliquota_comissao, valor, tipo_liberacao) VALUES"
        " (9011, 621, 901, 9001, localtimestamp(0), localtimestamp(0), 'DEV', 100, 2, 2, 'D'),"
        " (9012, 621, 901, 9001, localtimestamp(0), localtimestamp(0), 'DEV', 150, 2, 3, 'D'),"
        " (9013, 621, 902, 9001, localtimestamp(0), localtimestamp(0), 'NF90001', 7907, 2, 158.14, 'L')");
    auto *f = CreateForm<TF_AprovacaoTituloPagarDetalhe>(Application);
    f->empresaAprovacao = 1;
    f->tituloAprovacao = 90001;
    int religado = 0;
    f->religaTimerAprovacao = [&] { ++religado; };
    showAndActivate(f);
    EXPECT_EQ(f->L_Pedido->Caption(), "9001");
    EXPECT_EQ(f->L_NotaFiscal->Caption(), "90001");
    EXPECT_TRUE(f->L_Agente->Caption().startsWith(QStringLiteral("00000621 - ")));
    EXPECT_EQ(f->Q_Comissao.RecordCount(), 2);
    EXPECT_EQ(f->L_ValorPedido->Caption(), "7.907,00");
    EXPECT_EQ(f->L_ValorComissao->Caption(), "158,14");
    EXPECT_EQ(f->L_ExtornoComissao->Caption(), "5,00");
    EXPECT_TRUE(f->b_imprime->Enabled());

    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &d) {
        EXPECT_FALSE(d.Grava1->Visible());
        EXPECT_FALSE(d.b_parcela->isVisible());
        click("B_Sair");
    });
    f->b_detalhe->Click();
    EXPECT_EQ(religado, 1);

    dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &e) {
        EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
        EXPECT_FALSE(e.b_adiciona->Enabled());
        EXPECT_TRUE(e.DBEdit4->ReadOnly());
        click("B_Sair");
    });
    f->b_imprime->Click();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_pedido = 9001").toInt(), 1);
    f->Free();

    // Historical mode: the order view is off.
    f = CreateForm<TF_AprovacaoTituloPagarDetalhe>(Application);
    f->titulo_historico = true;
    f->tituloHistorico = 90001;
    f->pedidoHistorico = 9001;
    showAndActivate(f);
    EXPECT_FALSE(f->b_imprime->Enabled());
    EXPECT_EQ(f->Q_ContaCorrente.RecordCount(), 3);
    f->Free();
}

// Remittances are numbered per account: an instruction sent in remittance 7 of its title's account
// is listed once, with that remittance's date, though another account of the company has a
// remittance 7 too.
TEST_F(DevolucaoAssistenteTest, ReturnDetailsShowAnInstructionWithTheRemittanceOfItsTitlesAccount)
{
    sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber)"
        " VALUES (9901, 'Conferente', upper(session_user), 1) ON CONFLICT DO NOTHING");
    sql("UPDATE erp_fin.titulo_receber SET sequencial_conta_corrente = 10 WHERE sequencial_titulo_receber = 90001;"
        "DELETE FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber = 90001;"
        "INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, data, numero_remessa,"
        " sequencial_conta_corrente, situacao) VALUES"
        " (99001, 1, 341, '2026-03-02 10:00', 7, 10, 'G'),"
        " (99002, 1, 237, '2026-03-05 10:00', 7, 11, 'G');"
        "INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
        " codigo_instrucao_cobranca, data, complemento, numero_remessa) VALUES"
        " (99001, 90001, 11, '2026-03-01 09:00', '50,00', 7)");
    auto *f = CreateForm<TF_AprovacaoTituloPagarDetalhe>(Application);
    f->empresaAprovacao = 1;
    f->tituloAprovacao = 90001;
    f->religaTimerAprovacao = [] {};
    showAndActivate(f);
    ASSERT_EQ(f->Q_Instrucao.RecordCount(), 1) << "one instruction, one row";
    EXPECT_EQ(DateTimeToQDateTime(f->Q_Instrucao.FieldByName("DATA_REMESSA")->AsDateTime()).date(), QDate(2026, 3, 2));
    f->Free();
}

// The return order entry opened from an order history: "&Devolução" is offered and shows the
// return details of the history's title (90001, its order 9001) read as history, where the order
// view is off; opened any other way the button is hidden.
TEST_F(DevolucaoAssistenteTest, TheReturnEntryOfAnOrderHistoryOpensTheReturnDetailsOfItsTitle)
{
    sql("INSERT INTO erp_fin.especie_comissao (id_especie_comissao, nome, operacao) VALUES (901, 'Estorno', 'D'),"
        " (902, 'Comissão', 'C') ON CONFLICT DO NOTHING;"
        "DELETE FROM erp_fin.conta_corrente_agente WHERE sequencial_pedido = 9001;"
        "INSERT INTO erp_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, id_especie_comissao,"
        " sequencial_pedido, data_criacao, data, documento, valor_base, aliquota_comissao, valor, tipo_liberacao) VALUES"
        " (9021, 621, 902, 9001, localtimestamp(0), localtimestamp(0), 'NF90001', 500, 2, 10, 'L'),"
        " (9022, 621, 901, 9001, localtimestamp(0), localtimestamp(0), 'DEV', 200, 2, 4, 'D')");
    for (const bool historico : {false, true}) {
        SCOPED_TRACE(historico ? "opened by an order history" : "opened otherwise");
        QPointer<TF_DevolucaoMercadoriaAssistente> assistente = CreateForm<TF_DevolucaoMercadoriaAssistente>(Application);
        QPointer<TF_DevolucaoDigitacaoPedido> entrada = CreateForm<TF_DevolucaoDigitacaoPedido>(Application);
        assistente->AbrePedido(9001);
        entrada->Assistente = assistente;
        entrada->Historico_Pedido = historico;
        entrada->tituloHistoricoPedido = historico ? 90001 : 0;
        HabilitaEdicao(entrada, false);
        entrada->B_Sair->SetEnabled(true);
        entrada->b_devolucao->SetEnabled(true);
        bool mostrou = false;
        dialogs.expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido &e) {
            EXPECT_EQ(e.b_devolucao->isVisible(), historico);
            if (historico) {
                dialogs.expectModal<TF_AprovacaoTituloPagarDetalhe>([&](TF_AprovacaoTituloPagarDetalhe &d) {
                    mostrou = true;
                    EXPECT_TRUE(d.titulo_historico);
                    EXPECT_EQ(d.L_Titulo->Caption(), "NF90001-1");
                    EXPECT_EQ(d.L_Pedido->Caption(), "9001");
                    EXPECT_EQ(d.Q_ContaCorrente.RecordCount(), 2);
                    // the credit row counts in the totals, the debit row only as the reversal
                    EXPECT_EQ(d.L_ValorPedido->Caption(), "500,00");
                    EXPECT_EQ(d.L_ValorComissao->Caption(), "10,00");
                    EXPECT_EQ(d.L_ExtornoComissao->Caption(), "4,00");
                    EXPECT_FALSE(d.b_imprime->Enabled()) << "the order is already open behind it";
                    EXPECT_EQ(d.PageControl1->ActivePage(), d.TabInstrucoes);
                    click("B_Sair", &d);
                });
                click("b_devolucao", &e);
            }
            click("B_Sair", &e);
        });
        entrada->AlteraRegistro(&assistente->Q_Pedido);
        EXPECT_EQ(mostrou, historico);
        if (entrada)
            entrada->Free();
        if (assistente)
            assistente->Free();
    }
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_pedido = 9001").toInt(), 1);
}

}  // namespace
