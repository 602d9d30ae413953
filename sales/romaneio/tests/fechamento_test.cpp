// The load-list closing form on the desk's row against the database: closing with its checks in
// order, the box-against-weight tolerance, short items, reopening and its refusal once billed,
// and that closing and reopening write items and row together or not at all.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "StdCtrls.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class FechamentoTest : public romaneio::test::RomaneioTest {
protected:
    void SetUp() override
    {
        RomaneioTest::SetUp();
        parametros = new TQuery(QStringLiteral("Q_Parametros"));
        parametros->SQL.SetText(QStringLiteral(
            "SELECT :CONSISTE::integer AS consiste_exped_peso_liquido, :FRETE::integer AS fechamento_frete_faturamento"));
        Parametros(0, 0);
        desk.Q_Parametros = parametros;
        usuario = sql("SELECT upper(session_user)").toString();
    }
    void TearDown() override
    {
        desk.Q_Parametros = nullptr;
        delete parametros;
        RomaneioTest::TearDown();
    }
    void Parametros(int consiste, int frete)
    {
        // The company's own parameters row carries the freight closing too: both say the same.
        sql(QStringLiteral("UPDATE erp_ven.parametros SET fechamento_frete_faturamento = %1 WHERE codigo_empresa = 1").arg(frete));
        parametros->Close();
        parametros->ParamByName("CONSISTE")->SetAsInteger(consiste);
        parametros->ParamByName("FRETE")->SetAsInteger(frete);
        parametros->Open();
    }
    // Every item weighed and counted as typed at the closing.
    void ItensPesados()
    {
        sql("UPDATE erp_ven.item_pedido SET quantidade_expedido = quantidade, quantidade_peso = quantidade * 10"
            " WHERE tipo_unidade_medida = 'U';"
            "UPDATE erp_ven.item_pedido SET quantidade_expedido = 1, quantidade_peso = quantidade WHERE tipo_unidade_medida = 'P'");
    }
    void Abre(std::function<void(TF_Faturamento_Detalhe_Romaneio &)> driver)
    {
        AbreDesk();
        dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>(std::move(driver));
        auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
        f->AlteraRegistro(desk.Q_Romaneio);
        f->Free();
    }
    void Lacre(const QString &numero) { desk.Q_Romaneio->FieldByName("NUMERO_LACRE")->SetAsString(numero); }
    void Fecha(TF_Faturamento_Detalhe_Romaneio &f, const QString &mensagem = {})
    {
        dialogs.expectMessage(f.btnEncerrar->Caption() == "&Fechar Romaneio" ? QStringLiteral("Deseja fechar o Romaneio? ")
                                                                              : QStringLiteral("Deseja reabrir o romaneio? "),
                              mrYes);
        if (!mensagem.isEmpty())
            dialogs.expectMessage(mensagem);
        click("btnEncerrar");
    }
    void Sai()
    {
        desk.Q_Romaneio->Cancel();
        click("B_Sair");
    }
    QVariant Romaneio(const char *coluna)
    {
        return sql(QStringLiteral("SELECT %1 FROM erp_ven.romaneio WHERE sequencial_romaneio = 500").arg(QLatin1String(coluna)));
    }

    TQuery *parametros = nullptr;
    QString usuario;
};

}  // namespace

TEST_F(FechamentoTest, ClosingReleasesTheLoadListAndShipsTheItemsTogether)
{
    ItensPesados();
    sql("UPDATE erp_ven.item_pedido SET cancelado = 1, quantidade_expedido = 0, quantidade_peso = 0 WHERE sequencial_item_pedido = 1241");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_EQ(f.btnEncerrar->Caption(), "&Fechar Romaneio");
        Lacre("L-778");
        Fecha(f);
        EXPECT_EQ(f.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_TRUE(desk.grava_romaneio);
        EXPECT_TRUE(f.grdItens->ColumnByFieldName("QUANTIDADE_PESO")->ReadOnly) << "a closed load list's items are read-only";
        Sai();
    });
    EXPECT_EQ(Romaneio("numero_lacre").toString(), "L-778");
    EXPECT_EQ(Romaneio("usuario_liberacao_faturamento").toString(), usuario);
    EXPECT_FALSE(Romaneio("data_liberacao_faturamento").isNull());
    EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1"), 3);
    EXPECT_EQ(sql("SELECT rotulo || ' ' || quantidade::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1241").toString(),
              "CANCELADO 0") << "a short item passes with no weight and ships as cancelled";
}

TEST_F(FechamentoTest, ClosingRefusalsComeInOrderAndWriteNothing)
{
    struct Caso {
        const char *nome;
        QString preparo;
        QString lacre;
        int consiste, frete;
        QString mensagem;
    };
    const QString pesados = "UPDATE erp_ven.item_pedido SET quantidade_expedido = quantidade, quantidade_peso = quantidade * 10";
    const QList<Caso> casos = {
        {"no seal, before any item is looked at", {}, {}, 0, 0, U("Atenção! É necessário informar o número do lacre!")},
        {"freight mode with the freight still open", pesados, "L1", 0, 1,
         U("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!")},
        {"an item without weight", pesados + " WHERE sequencial_item_pedido <> 1232", "L1", 0, 0,
         U("Atenção! Informe o Peso para o Produto 77 - Picanha")},
        {"an item without quantity", pesados + "; UPDATE erp_ven.item_pedido SET quantidade_expedido = 0 WHERE sequencial_item_pedido = 1241",
         "L1", 0, 0, U("Atenção! Informe a Quantidade para o Produto 1234 - Costela caixa")},
        // 10 kg a box: 105 kg and 10 boxes pass (10.5 expected), 12 boxes do not; 11 is shown.
        {"boxes against weight", pesados + "; UPDATE erp_ven.item_pedido SET quantidade_peso = 105, quantidade_expedido = 12"
                                           " WHERE sequencial_item_pedido = 1241; UPDATE erp_ven.item_pedido SET quantidade_peso = 105,"
                                           " quantidade_expedido = 10 WHERE sequencial_item_pedido = 1231;"
                                           " UPDATE erp_ven.item_pedido SET quantidade_expedido = 50, quantidade_peso = 50 WHERE sequencial_item_pedido = 1232",
         "L1", 1, 0,
         U("Atenção! Quantidade x Peso divergente. Pedido: 9124, Produto 1234 - Costela caixa. Quantidade Prevista 11 quantidade informada 12")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE erp_ven.item_pedido SET quantidade_expedido = NULL, quantidade_peso = NULL, expedido = 0");
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        Parametros(c.consiste, c.frete);
        Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
            Lacre(c.lacre);
            Fecha(f, c.mensagem);
            EXPECT_EQ(f.btnEncerrar->Caption(), "&Fechar Romaneio");
            Sai();
        });
        EXPECT_TRUE(Romaneio("numero_lacre").isNull());
        EXPECT_TRUE(Romaneio("data_liberacao_faturamento").isNull());
        EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1"), 0);
    }
}

TEST_F(FechamentoTest, ARowRefusedByTheDeskLeavesTheItemsUnwritten)
{
    ItensPesados();
    sql("UPDATE erp_ven.item_pedido SET cancelado = 1 WHERE sequencial_item_pedido = 1241");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        desk.Q_Romaneio->BeforePost = [](TDataSet *) {
            MessageDlg(QStringLiteral("Recusado pela validação do romaneio"), mtWarning, {mbOK});
            Abort();
        };
        Lacre("L-9");
        Fecha(f, QStringLiteral("Recusado pela validação do romaneio"));
        EXPECT_EQ(f.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_EQ(desk.Q_Romaneio->State(), dsEdit) << "the row stays in edit with the typed seal";
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("NUMERO_LACRE")->AsString(), "L-9");
        EXPECT_TRUE(desk.Q_Romaneio->FieldByName("DATA_LIBERACAO_FATURAMENTO")->IsNull());
        f.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 1241);
        EXPECT_NE(f.Q_Item_Pedido->FieldByName("ROTULO")->AsString(), "CANCELADO") << "the items come back as read";
        desk.Q_Romaneio->BeforePost = nullptr;
        Sai();
    });
    EXPECT_TRUE(Romaneio("numero_lacre").isNull());
    EXPECT_TRUE(Romaneio("data_liberacao_faturamento").isNull());
    EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1 OR rotulo IS NOT NULL"), 0);
}

TEST_F(FechamentoTest, ReopeningClearsSealAndReleaseAndIsRefusedOnceBilled)
{
    ItensPesados();
    sql("UPDATE erp_ven.item_pedido SET cancelado = 1, rotulo = 'CANCELADO', quantidade = 0, expedido = 1 WHERE sequencial_item_pedido = 1241;"
        "UPDATE erp_ven.item_pedido SET expedido = 1;"
        "UPDATE erp_ven.romaneio SET numero_lacre = 'L-1', data_liberacao_faturamento = localtimestamp(0),"
        " usuario_liberacao_faturamento = 'FULANO'");
    sql("UPDATE erp_ven.pedido SET data_faturamento = localtimestamp(0) WHERE sequencial_pedido = 124");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_EQ(f.btnEncerrar->Caption(), "&Reabrir Romaneio");
        Fecha(f, U("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"));
        EXPECT_EQ(f.btnEncerrar->Caption(), "&Reabrir Romaneio");
        Sai();
    });
    EXPECT_EQ(Romaneio("numero_lacre").toString(), "L-1");
    EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1"), 3);

    sql("UPDATE erp_ven.pedido SET data_faturamento = NULL");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        Fecha(f);
        EXPECT_EQ(f.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_FALSE(f.grdItens->ColumnByFieldName("QUANTIDADE_PESO")->ReadOnly);
        Sai();
    });
    EXPECT_TRUE(Romaneio("numero_lacre").isNull());
    EXPECT_TRUE(Romaneio("data_liberacao_faturamento").isNull());
    EXPECT_TRUE(Romaneio("usuario_liberacao_faturamento").isNull());
    EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1"), 0);
    EXPECT_EQ(sql("SELECT coalesce(rotulo, '-') || ' ' || quantidade::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1241")
                  .toString(),
              "- 5") << "a short item gets its ordered quantity back";
}

TEST_F(FechamentoTest, ItemsAreWrittenWhenPostedAndShortMarkingRoundTrips)
{
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        TQuery *q = f.Q_Item_Pedido;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 1231));
        q->Edit();
        q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(10);
        q->FieldByName("QUANTIDADE_PESO")->SetAsFloat(101.5);
        q->Post();
        EXPECT_EQ(sql("SELECT quantidade_peso::text || ' ' || quantidade_peso_bruto::text || ' ' || quantidade_faturar::text"
                      " FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1231").toString(),
                  "101.5 106.5 10") << "written at once, the gross weight recomputed";
        EXPECT_DOUBLE_EQ(f.Q_TotalItem->FieldByName("VALOR_TOTAL")->AsFloat(), 200);

        f.MarcaEmFalta(true);
        q->Post();
        EXPECT_EQ(sql("SELECT rotulo || ' ' || quantidade::text || ' ' || expedido || ' ' || cancelado FROM erp_ven.item_pedido"
                      " WHERE sequencial_item_pedido = 1231").toString(),
                  "CANCELADO 0 1 1");
        f.MarcaEmFalta(false);
        q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(9);
        q->Post();
        EXPECT_EQ(sql("SELECT coalesce(rotulo, '-') || ' ' || quantidade::text || ' ' || quantidade_faturar::text || ' ' || cancelado"
                      " FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1231").toString(),
                  "- 10 9 0") << "unmarking restores the ordered quantity and invoices the shipped one";
        Sai();
    });
}

TEST_F(FechamentoTest, WeighingFillsThePlateAndObterPesoAsksForOne)
{
    sql("INSERT INTO erp_pec.categoria_pesagem VALUES (1, 'Expedição', 1);"
        "INSERT INTO erp_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa, data_criacao, peso_bruto, tara, cancelado,"
        " placa, uf_placa, peso_liquido) VALUES (31, 1, 1, localtimestamp(0), 15000, 5000, 0, 'ABC1D23', 'SC', 10000),"
        " (30, 1, 1, localtimestamp(0) - interval '4 days', 15000, 5000, 0, 'OLD0A00', 'SC', 10000),"
        " (32, 1, 1, localtimestamp(0), 15000, 0, 0, 'SEM0T00', 'SC', 10000)");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        // Only today's tared weighing is offered: not the one of four days ago, not the untared one.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click("B_OK", &p);
        });
        click("btn_pesagem");
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("ID_PESAGEM")->AsInteger(), 31);
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("PLACA_VEICULO")->AsString(), "ABC1D23");
        // The plate box shows a whole plate.
        EXPECT_GE(f.DBEditPlaca->width(), f.DBEditPlaca->fontMetrics().horizontalAdvance(QStringLiteral("ABC-1D23")));
        desk.Q_Romaneio->Cancel();
        desk.Q_Romaneio->Edit();

        dialogs.expectMessage(U("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!"));
        click("btnObterPeso");
        EXPECT_EQ(f.Q_Item_Pedido->State(), dsBrowse) << "nothing changes";

        desk.Q_Romaneio->FieldByName("ID_PESAGEM")->SetAsInteger(31);
        f.DBEdit13Exit(nullptr);
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("PLACA_VEICULO")->AsString(), "ABC1D23");
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("UF_PLACA")->AsString(), "SC");
        EXPECT_FALSE(f.DBEditPlaca->Enabled());
        click("btnObterPeso");
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 10000);
        f.Q_Item_Pedido->Cancel();
        Sai();
    });
}

// Order 123 is worth 1700 (10 boxes at 20, 50 kg at 30) and order 124, of the same client and
// day, 100. Raising a weight or a count meets the limits; lowering never does.
TEST_F(FechamentoTest, ItemPostsMeetTheClientsCreditOrderAndDayLimits)
{
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, bloqueio_por_limite, tolerancia) VALUES (1, 'Venda', 1, 0);"
        "UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 1");
    struct Caso {
        const char *nome;
        QString cliente;  // SET clause of erp_fin.cliente 10
        int bloqueioCategoria;
        qint64 item;
        const char *campo;
        double valor;
        QString mensagem;  // empty: accepted and written
    };
    const QString credito = U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    const QString porPedido = U("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    const QString porDia = U("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    const QList<Caso> casos = {
        {"over the credit left", "limite_credito = 5000, bloqueio_limite = 1", 1, 1232, "QUANTIDADE_PESO", 200, credito},
        {"category does not hold by the limit", "limite_credito = 5000, bloqueio_limite = 1", 0, 1232, "QUANTIDADE_PESO", 200, {}},
        {"client not held by the limit", "limite_credito = 5000, bloqueio_limite = 0", 1, 1232, "QUANTIDADE_PESO", 200, {}},
        {"lower weight never checked", "limite_credito = 0, bloqueio_limite = 1, tipo_limite_pedido = 'P', limite_pedido = 10", 1, 1232,
         "QUANTIDADE_PESO", 40, {}},
        {"over the order limit", "limite_credito = 100000, tipo_limite_pedido = 'P', limite_pedido = 1710", 1, 1231, "QUANTIDADE_EXPEDIDO", 11, porPedido},
        {"within the order limit", "limite_credito = 100000, tipo_limite_pedido = 'P', limite_pedido = 1720", 1, 1231, "QUANTIDADE_EXPEDIDO", 11, {}},
        {"order limit 0 never refuses", "limite_credito = 100000, tipo_limite_pedido = 'P', limite_pedido = 0", 1, 1231, "QUANTIDADE_EXPEDIDO", 11, {}},
        {"day: other orders and this one over the limit", "limite_credito = 100000, tipo_limite_pedido = 'D', limite_pedido = 1810", 1, 1231,
         "QUANTIDADE_EXPEDIDO", 11, porDia},
        {"day: within the limit", "limite_credito = 100000, tipo_limite_pedido = 'D', limite_pedido = 1820", 1, 1231, "QUANTIDADE_EXPEDIDO", 11, {}},
        {"day: client already over its limit by other orders", "limite_credito = 100000, tipo_limite_pedido = 'D', limite_pedido = 90", 1, 1231,
         "QUANTIDADE_EXPEDIDO", 11, porDia},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE erp_ven.item_pedido SET quantidade_expedido = NULL, quantidade_peso = NULL;"
            "UPDATE erp_fin.cliente SET limite_credito = NULL, bloqueio_limite = 0, tipo_limite_pedido = 'P', limite_pedido = 0;"
            "UPDATE erp_fin.cliente SET " + c.cliente + " WHERE codigo_cliente = 10");
        sql(QStringLiteral("UPDATE erp_ven.categoria_pedido SET bloqueio_por_limite = %1").arg(c.bloqueioCategoria));
        Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
            TQuery *q = f.Q_Item_Pedido;
            ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", c.item));
            q->Edit();
            if (QLatin1String(c.campo) == QLatin1String("QUANTIDADE_PESO"))
                q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(1);
            q->FieldByName(c.campo)->SetAsFloat(c.valor);
            if (!c.mensagem.isEmpty())
                dialogs.expectMessage(c.mensagem);
            try {
                q->Post();
            } catch (const EAbort &) {
                EXPECT_FALSE(c.mensagem.isEmpty()) << "refused without a message";
                EXPECT_EQ(q->State(), dsEdit) << "the typed values stay";
                q->Cancel();
            }
            Sai();
        });
        const double gravado = sql(QStringLiteral("SELECT coalesce(%1, 0) FROM erp_ven.item_pedido WHERE sequencial_item_pedido = %2")
                                       .arg(QLatin1String(c.campo)).arg(c.item)).toDouble();
        EXPECT_DOUBLE_EQ(gravado, c.mensagem.isEmpty() ? c.valor : 0.0);
    }
}

TEST_F(FechamentoTest, CertificatesAreWrittenRowByRowAndAnEmptyRowIsDropped)
{
    sql("UPDATE erp_ven.parametros SET utiliza_controle_csn = 1");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        ASSERT_TRUE(f.TabSheet3->TabVisible());
        f.PageControl1->SetActivePage(f.TabSheet3);
        dialogs.expectMessage(U("Não existe nenhum registro para ser excluído!"));
        click("btn_excluir");
        click("btn_Adiciona");
        f.Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->SetAsString("CSN-1");
        f.Q_Certificado->Post();
        EXPECT_EQ(Conta("erp_ven.romaneio_certificado WHERE sequencial_romaneio = 500"), 1) << "written when posted";
        click("btn_Adiciona");
        f.Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->SetAsString("CSN-2");
        f.Q_Certificado->Post();
        click("btn_excluir");
        EXPECT_EQ(sql("SELECT string_agg(certificado_sanitario_nacional, ',') FROM erp_ven.romaneio_certificado").toString(), "CSN-1");
        click("btn_Adiciona");  // left empty
        click("B_Grava");
    });
    EXPECT_EQ(Conta("erp_ven.romaneio_certificado"), 1);

    sql("UPDATE erp_ven.parametros SET utiliza_controle_csn = 0");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.TabSheet3->TabVisible());
        Sai();
    });
}

// Branch 'OUTR': the clerk types gross weight and count; the net weight takes off the packaging.
TEST_F(FechamentoTest, CustomerSpecificBulkItemsDeriveTheNetWeightFromThePackaging)
{
    sql("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 1; INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (1, 'Valdrino', 'OUTR');"
        "INSERT INTO erp_ven.embalagem VALUES (1, 'Caixa', 0.3); UPDATE erp_ven.produto SET sequencial_embalagem = 1 WHERE sequencial_produto = 1;"
        // two batches shipped: 3 boxes of 30,5 kg and 1 piece of 49,25 kg
        "INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade, peso) VALUES"
        " (12311, 1231, 3, 30.5), (12321, 1232, 1, 49.25)");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        ASSERT_TRUE(f.TabPedidoSemLeitorValdrino->TabVisible());
        EXPECT_FALSE(f.TabPedidoSemLeitor->TabVisible());
        // the totals under the grid: 10 + 5 boxes and 50 kg ordered, 4 units and 79,750 kg shipped
        const struct { TLabel *rotulo; const char *texto, *dica; } totais[] = {
            {f.lblTotalPedidoUnd, "15", "Total Pedido Unidade"}, {f.lblTotalExpedidoUnd, "4,000", "Total Expedido Unidade"},
            {f.lblTotalPedidoPeso, "50,00", "Total Pedido Peso"}, {f.lblTotalExpedidoPeso, "79,750", "Total Expedido Peso"}};
        for (const auto &t : totais) {
            EXPECT_EQ(t.rotulo->Caption(), QString::fromLatin1(t.texto)) << t.dica;
            EXPECT_EQ(t.rotulo->Hint(), QString::fromLatin1(t.dica));
        }
        TQuery *q = f.Q_ItensSemLeitorValdrino;
        struct Caso {
            qint64 item;
            double bruto, qtde;
            const char *gravado;  // net/gross/shipped/invoiced; empty: refused
        };
        for (const Caso &c : {Caso{1231, 25.5, 10, "22.5/25.5/10/10"}, Caso{1241, 0, 4, "4/4/4/4"}, Caso{1232, 12, 0, ""}}) {
            SCOPED_TRACE(c.item);
            ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", c.item));
            q->Edit();
            q->FieldByName("PESO_BRUTO")->SetAsFloat(c.bruto);
            q->FieldByName("QUANTIDADE_EXPEDIDA")->SetAsFloat(c.qtde);
            if (!*c.gravado) {
                dialogs.expectMessage(U("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"));
                EXPECT_THROW(q->Post(), EAbort);
                q->Cancel();
            } else {
                q->Post();
            }
            EXPECT_EQ(sql(QStringLiteral("SELECT coalesce(quantidade_peso::float8::text || '/' || quantidade_peso_bruto::float8::text || '/'"
                                         " || quantidade_expedido::float8::text || '/' || quantidade_faturar::float8::text, '') FROM"
                                         " erp_ven.item_pedido WHERE sequencial_item_pedido = %1").arg(c.item)).toString(),
                      QLatin1String(c.gravado));
        }
        EXPECT_EQ(Conta("erp_ven.pedido WHERE expedido = 1"), 0) << "items typed here are not shipped by it";
        sql("UPDATE erp_ven.item_pedido SET expedido = 1 WHERE sequencial_pedido = 124");
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 1241));
        q->Edit();
        q->Post();
        EXPECT_EQ(sql("SELECT expedido FROM erp_ven.pedido WHERE sequencial_pedido = 124").toInt(), 1);
        Sai();
    });
}

// Vehicle 7 travels with driver 1 and deliverer 2 and pulls the trailer MNO4P56; vehicle 8 is
// inactive; carrier 3 issues CT-e, carrier 4's entity is inactive; employee 5's entity is inactive.
TEST_F(FechamentoTest, TransportDataFillsNamesProposesTheCrewAndRefusesInactiveOnes)
{
    sql("DELETE FROM erp_ven.entidade WHERE id_entidade IN (901, 902);"
        "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (901, 901, 'Ativa', 1), (902, 902, 'Inativa', 0);"
        "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario IN (1, 2, 5);"
        "INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (1, 'Motorista Um', 901), (2, 'Ajudante Dois', 901),"
        " (5, 'Demitido', 902);"
        "INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, placa_carreta, capacidade_carga, ativo_inativo) VALUES"
        " (7, 'Bitrem frigorificado de quarenta pés', 'ABC1D23', 'MNO4P56', 30000, 'A'), (8, 'Toco', 'XYZ9A87', NULL, 8000, 'I');"
        "INSERT INTO erp_ven.parametro_equipamento VALUES (7, 1, 2);"
        "INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, gerar_conhecimento_transporte) VALUES"
        " (3, 'Trans Frio', 901, 1), (4, 'Trans Parada', 902, 0)");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca("SP"), "lll 9a99");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca("PY"), "lll9a99");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(""), "lll9a99");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        TQuery *r = desk.Q_Romaneio;
        EXPECT_FALSE(f.DBEdit4->Enabled()) << "hooks need the user's right";
        EXPECT_FALSE(f.edtPedidoCTe->Visible());
        EXPECT_FALSE(f.btnPesquisaPedidoCTe->Visible()) << "no lookup button without its box";

        r->FieldByName("CODIGO_VEICULO")->SetAsInteger(7);
        f.DBEdit7Exit(nullptr);
        EXPECT_EQ(r->FieldByName("VEICULO_DESCRICAO")->AsString(), "Bitrem frigorificado de quaren") << "first 30 characters";
        EXPECT_DOUBLE_EQ(r->FieldByName("CAPACIDADE_CARGA")->AsFloat(), 30000);
        EXPECT_EQ(r->FieldByName("MOTORISTA_NOME")->AsString(), "Motorista Um");
        EXPECT_EQ(r->FieldByName("ENTREGADOR_NOME")->AsString(), "Ajudante Dois");
        EXPECT_EQ(r->FieldByName("PLACA_VEICULO")->AsString(), "MNO4P56") << "the trailer plate when the vehicle pulls one";

        // The same vehicle again is not looked up again but still proposes an empty crew.
        r->FieldByName("CODIGO_MOTORISTA")->Clear();
        r->FieldByName("CODIGO_ENTREGADOR")->Clear();
        f.DBEdit7Exit(nullptr);
        EXPECT_EQ(r->FieldByName("CODIGO_MOTORISTA")->AsInteger(), 1);

        r->FieldByName("CODIGO_VEICULO")->SetAsInteger(8);
        dialogs.expectMessage(U("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"));
        EXPECT_THROW(f.DBEdit7Exit(nullptr), EAbort);
        r->FieldByName("CODIGO_VEICULO")->SetAsInteger(99);
        dialogs.expectMessage(U("Atenção! Veículo não localizado. Verifique!"));
        EXPECT_THROW(f.DBEdit7Exit(nullptr), EAbort);

        r->FieldByName("CODIGO_ENTREGADOR2")->SetAsInteger(5);
        dialogs.expectMessage(U("Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
        EXPECT_THROW(f.DBE_Entregador2Exit(nullptr), EAbort);
        EXPECT_EQ(r->FieldByName("ENTREGADOR_NOME2")->AsString(), "Demitido");

        r->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(3);
        f.DBEdit2Exit(nullptr);
        EXPECT_EQ(r->FieldByName("RAZAO_SOCIAL")->AsString(), "Trans Frio");
        EXPECT_TRUE(f.edtPedidoCTe->Visible());
        EXPECT_TRUE(f.btnPesquisaPedidoCTe->Visible());
        r->FieldByName("ID_CTE_PEDIDO")->SetAsInteger(44);
        r->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Clear();
        f.DBEdit2Exit(nullptr);
        EXPECT_TRUE(r->FieldByName("ID_CTE_PEDIDO")->IsNull()) << "removing the carrier clears its CT-e order";
        EXPECT_FALSE(f.edtPedidoCTe->Visible());
        EXPECT_FALSE(f.btnPesquisaPedidoCTe->Visible());
        r->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(4);
        dialogs.expectMessage(U("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
        EXPECT_THROW(f.DBEdit2Exit(nullptr), EAbort);
        Sai();
    });

    sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_inf_qtde_ganchos_roman,"
                       " permite_inf_qtde_pallet_roman) VALUES (6, 'Conferente', '%1', 1, 0)").arg(usuario));
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.DBEdit4->Enabled());
        EXPECT_FALSE(f.DBEdit5->Enabled());
        Sai();
    });
}

TEST_F(FechamentoTest, ShowLocksInvoicedLoadListsAndShowsTheOptionalPanels)
{
    const QString sqlDesk = desk.Q_Romaneio->SQL.Text();
    auto comDesk = [&](const char *notas, const char *faturamento) {
        QString t = sqlDesk;
        t.replace("0 AS notas_fiscais", QLatin1String(notas) + QStringLiteral(" AS notas_fiscais"));
        t.replace("NULL::timestamp AS data_faturamento", QLatin1String(faturamento) + QStringLiteral("::timestamp AS data_faturamento"));
        desk.Q_Romaneio->Close();
        desk.Q_Romaneio->SQL.SetText(t);
    };
    comDesk("2", "localtimestamp");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.Panel1->Enabled()) << "a load list with invoices keeps its transport data";
        EXPECT_FALSE(f.btnEncerrar->Enabled()) << "a billed load list cannot be closed or reopened";
        EXPECT_FALSE(f.Panel5->Visible());
        EXPECT_FALSE(f.DBEdit16->Visible());
        Sai();
    });

    comDesk("0", "NULL");
    sql("UPDATE erp_ven.parametros SET utiliza_selo_fiscal = 1; INSERT INTO erp_ven.container VALUES (5, 123, 'MSCU1234567')");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.Panel1->Enabled());
        EXPECT_TRUE(f.btnEncerrar->Enabled());
        EXPECT_TRUE(f.DBEdit16->Visible());
        EXPECT_TRUE(f.Panel5->Visible());
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("NUMERO_CONTAINER")->AsString(), "MSCU1234567");
        Sai();
    });

    sql("DELETE FROM erp_ven.container; DELETE FROM erp.config_erp; INSERT INTO erp.config_erp (codigo_pais_empresa) VALUES (5860)");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.Panel5->Visible()) << "the installation's country always shows the container";
        Sai();
    });
}

TEST_F(FechamentoTest, OrderedQuantitiesBecomeTheShippedOnesWhereNothingWasTyped)
{
    sql("UPDATE erp_ven.parametros SET importa_pesos_pedido = 1;"
        "UPDATE erp_ven.item_pedido SET quantidade_peso = 33, quantidade_expedido = 3 WHERE sequencial_item_pedido = 1241");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &) { Sai(); });
    EXPECT_EQ(sql("SELECT string_agg(sequencial_item_pedido || ':' || quantidade_expedido::float8 || '/' || quantidade_peso::float8 || '/'"
                  " || expedido, ' ' ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido").toString(),
              "1231:10/100/1 1232:1/50/1 1241:3/33/0") << "boxes at 10 kg; the kilo item counts 1; a typed item stays";
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || ':' || expedido, ' ' ORDER BY sequencial_pedido) FROM erp_ven.pedido").toString(),
              "123:1 124:0");
}

TEST_F(FechamentoTest, SaveRefusesAnIncompleteSenderFreightAndAMonitoredTripWithoutCarrier)
{
    sql("UPDATE erp_ven.parametros SET validar_tipo_frete_romaneio = 1, layout_integracao = 'T'");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &) {
        TQuery *r = desk.Q_Romaneio;
        // A trip with a route of the route planner (stored on the load list; the desk's row does not carry it).
        sql("UPDATE erp_ven.romaneio SET polyline_roteirizador = 'abc123' WHERE sequencial_romaneio = 500");
        dialogs.expectMessage(U("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens Trafegus!"));
        click("B_Grava");
        r->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(3);
        dialogs.expectMessage(U("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens Trafegus!"));
        click("B_Grava");
        sql("UPDATE erp_ven.romaneio SET polyline_roteirizador = NULL WHERE sequencial_romaneio = 500");
        // Modality 0 (the fixture's) without a vehicle.
        dialogs.expectMessage(U("O Frete deste Romaneio está configurado como \"Emitente \""));
        click("B_Grava");
        r->FieldByName("CODIGO_MOTORISTA")->SetAsInteger(1);
        r->FieldByName("CODIGO_VEICULO")->SetAsInteger(7);
        r->FieldByName("NUMERO_LACRE")->SetAsString("L-55");
        click("B_Grava");  // saved and closed
    });
    EXPECT_EQ(Romaneio("numero_lacre").toString(), "L-55");
    EXPECT_EQ(Romaneio("codigo_veiculo").toInt(), 7);
    EXPECT_TRUE(desk.grava_romaneio);
}

TEST_F(FechamentoTest, TickingEmFaltaInTheGridMarksTheItemShort)
{
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        TQuery *q = f.Q_Item_Pedido;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 1241));
        q->Edit();
        q->FieldByName("CANCELADO")->SetAsInteger(1);
        EXPECT_EQ(q->FieldByName("ROTULO")->AsString(), "CANCELADO");
        EXPECT_DOUBLE_EQ(q->FieldByName("QUANTIDADE")->AsFloat(), 0);
        EXPECT_TRUE(f.grdItens->ColumnByFieldName("QUANTIDADE_PESO")->ReadOnly) << "a short item is read-only";
        q->Post();
        Sai();
    });
    EXPECT_EQ(sql("SELECT rotulo || ' ' || cancelado FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1241").toString(), "CANCELADO 1");
}

TEST_F(FechamentoTest, ANetworkClientShowsItsHeadOfficesLimitUnlessItIgnoresIt)
{
    for (const auto &[ignora, rede] : {std::pair{0, true}, std::pair{1, false}}) {
        sql(QStringLiteral("UPDATE erp_fin.cliente SET cgc_matriz = '33333333000133', ignorar_limite_credito_matriz = %1").arg(ignora));
        Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
            EXPECT_EQ(f.txtLimitePedidoRede->Visible(), rede);
            EXPECT_EQ(f.txtLimitePedido->Visible(), !rede);
            Sai();
        });
    }
}

TEST_F(FechamentoTest, CteOrderMustBeTheCarriersOpenOrderWithBalance)
{
    sql("DELETE FROM erp_ven.entidade WHERE id_entidade IN (901, 903);"
        "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (901, 901, 'Trans Frio', 1), (903, 903, 'Outra', 1);"
        "INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, gerar_conhecimento_transporte) VALUES"
        " (3, 'Trans Frio', 901, 1), (5, 'Outra', 903, 1);"
        "DELETE FROM erp_fis.cte_pedido;"
        "INSERT INTO erp_fis.cte_pedido (id_cte_pedido, codigo_empresa, id_emitente, situacao, valor_saldo) VALUES"
        " (1, 1, 901, 'A', 500), (2, 1, 903, 'A', 500), (3, 1, 901, 'F', 500), (4, 1, 901, 'C', 500), (5, 1, 901, 'A', 0)");
    const QList<std::pair<int, QString>> casos = {
        {1, {}},
        {9, U("Atenção! Pedido CT-e não cadastrado.")},
        {2, U("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.")},
        {3, U("Atenção! O Pedido CT-e informado já está Fechado.")},
        {4, U("Atenção! O Pedido CT-e informado foi Cancelado.")},
        {5, U("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.")},
    };
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        desk.Q_Romaneio->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(3);
        for (const auto &[pedido, mensagem] : casos) {
            SCOPED_TRACE(pedido);
            desk.Q_Romaneio->FieldByName("ID_CTE_PEDIDO")->SetAsInteger(pedido);
            if (mensagem.isEmpty()) {
                EXPECT_NO_THROW(f.edtPedidoCTeExit(nullptr));
            } else {
                dialogs.expectMessage(mensagem);
                EXPECT_THROW(f.edtPedidoCTeExit(nullptr), EAbort);
            }
        }
        Sai();
    });
}

TEST_F(FechamentoTest, LookupsFillTheCodeAndRunItsCheck)
{
    sql("DELETE FROM erp_ven.entidade WHERE id_entidade = 901;"
        "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (901, 901, 'Trans Frio', 1);"
        "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario IN (1, 2);"
        "INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (1, 'Motorista Um', 901), (2, 'Ajudante Dois', 901);"
        "INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, gerar_conhecimento_transporte) VALUES"
        " (3, 'Trans Frio', 901, 1);"
        "INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo) VALUES"
        " (7, 'Truck', 'ABC-1D23', 'A'), (8, 'Toco', 'XYZ9A87', 'I');"
        "INSERT INTO erp_ven.parametro_equipamento VALUES (7, 1, 2);"
        "INSERT INTO erp_fis.cte_pedido (id_cte_pedido, codigo_empresa, id_emitente, situacao, valor_saldo) VALUES (11, 1, 901, 'A', 10)");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        TQuery *r = desk.Q_Romaneio;
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 3, {}));
            click("B_OK", &p);
        });
        click("b_transportadora");
        EXPECT_EQ(r->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 3);
        EXPECT_EQ(r->FieldByName("RAZAO_SOCIAL")->AsString(), "Trans Frio");
        EXPECT_TRUE(f.edtPedidoCTe->Visible());

        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click("B_OK", &p);
        });
        click("btnPesquisaPedidoCTe");
        EXPECT_EQ(r->FieldByName("ID_CTE_PEDIDO")->AsInteger(), 11);
        dialogs.expectModal<TF_PesquisaGlobal5>(mrCancel);
        click("btnPesquisaPedidoCTe");
        EXPECT_TRUE(r->FieldByName("ID_CTE_PEDIDO")->IsNull()) << "a cancelled CT-e lookup clears the order";

        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "active vehicles only";
            EXPECT_EQ(p.Query->FieldByName("Placa")->AsString(), "ABC 1D23");
            click("B_OK", &p);
        });
        click("b_veiculo");
        EXPECT_EQ(r->FieldByName("CODIGO_VEICULO")->AsInteger(), 7);
        EXPECT_EQ(r->FieldByName("MOTORISTA_NOME")->AsString(), "Motorista Um");

        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 2, {}));
            click("B_OK", &p);
        });
        click("b_entregador2");
        EXPECT_EQ(r->FieldByName("ENTREGADOR_NOME2")->AsString(), "Ajudante Dois");
        Sai();
    });
}

TEST_F(FechamentoTest, AForeignClientMakesAnExportLoadListThatKeepsItsGrossWeights)
{
    sql("DELETE FROM erp_ven.entidade WHERE id_entidade = 905;"
        "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) VALUES (905, 905, 'Importador', 'E');"
        "UPDATE erp_ven.parametros SET inf_numero_lote_produto = 1;"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico') ON CONFLICT DO NOTHING");
    // (the client's entity, the country of the load list's company, the item's gross weight after)
    struct Caso {
        const char *entidade, *pais, *bruto;
    };
    for (const Caso &c : {Caso{"NULL", "'55'", "106.5"}, Caso{"905", "'55'", "120"}, Caso{"NULL", "'5860'", "120"},
                          Caso{"NULL", "NULL", "106.5"}}) {
        const char *entidade = c.entidade, *bruto = c.bruto;
        const bool exportacao = QLatin1String(bruto) == QLatin1String("120");
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(entidade), QLatin1String(c.pais)).toStdString());
        sql(QStringLiteral("UPDATE erp_fin.cliente SET id_entidade = %1;"
                           "UPDATE erp_fis.empresa SET codigo_pais = %2;"
                           "UPDATE erp_ven.item_pedido SET quantidade_peso_bruto = 120")
                .arg(QLatin1String(entidade), QLatin1String(c.pais)));
        Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
            EXPECT_EQ(f.grdItens->ColumnByFieldName("NUMERO_LOTE_PRODUTO")->ReadOnly, !exportacao)
                << "the batch number is typed on export load lists only: a foreign client's or a company's abroad";
            TQuery *q = f.Q_Item_Pedido;
            ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 1231));
            q->Edit();
            q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(10);
            q->FieldByName("QUANTIDADE_PESO")->SetAsFloat(101.5);
            q->Post();
            Sai();
        });
        EXPECT_EQ(sql("SELECT quantidade_peso_bruto::float8::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1231").toString(),
                  QLatin1String(bruto));
    }
}

TEST_F(FechamentoTest, PlateStatesAndFreightModalitiesFollowTheLayoutVersion)
{
    sql("INSERT INTO erp_mat.estado (uf) VALUES ('SP'), ('.'), ('MG'), ('EX');"
        " INSERT INTO erp_fis.modalidade_frete_nfe VALUES (0, 'Emitente'), (1, 'Destinatário'), (2, 'Terceiros'),"
        "   (5, 'Próprio do remetente'), (9, 'Sem frete')");
    auto lista = [](TF_Faturamento_Detalhe_Romaneio &f) {
        QStringList r;
        for (f.Q_ModalidadePadrao->First(); !f.Q_ModalidadePadrao->Eof(); f.Q_ModalidadePadrao->Next())
            r << f.Q_ModalidadePadrao->FieldByName("DESCRICAO")->AsString();
        return r.join('|');
    };
    struct Caso {
        const char *versao;
        const char *modalidades;
    };
    const Caso casos[] = {
        {"NULL", "0 - Emitente|1 - Destinatário|2 - Terceiros|9 - Sem frete"},  // no version reads as 3.10
        {"'3.10'", "0 - Emitente|1 - Destinatário|2 - Terceiros|9 - Sem frete"},
        {"'4.00'", "0 - Emitente|1 - Destinatário|2 - Terceiros|5 - Próprio do remetente|9 - Sem frete"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET versao_xml_nfe = %1").arg(QLatin1String(c.versao)));
        Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
            EXPECT_EQ(lista(f), U(c.modalidades));
            EXPECT_EQ(f.cmbUF->Items->Text().split('\n', Qt::SkipEmptyParts).join(','), "EX,MG,SP");
            EXPECT_EQ(f.cmbUF->Items->Count(), 4) << "an empty entry first";
            EXPECT_EQ(desk.Q_Romaneio->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString(), "0")
                << "a row without modality takes the first one";
            Sai();
        });
    }
    sql("UPDATE erp_ven.romaneio SET codigo_modalidade_frete = 9 WHERE sequencial_romaneio = 500");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger(), 9);
        EXPECT_EQ(f.dblkModalidadeFrete->Text(), "9 - Sem frete");
        Sai();
    });
}

TEST_F(FechamentoTest, OperationTypeIsOfferedWithMultiCteAndTheDeliverySectorFillsItsDescription)
{
    sql("INSERT INTO erp_ven.tipo_operacao_transp VALUES (1, '10', 'Distribuição'), (2, '20', 'Transferência');"
        " INSERT INTO erp_ven.setor_entrega VALUES (41, 4, 'Zona Norte'), (42, 5, 'Zona Sul')");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.cmbTipoOperacaoTransportadora->Visible());
        EXPECT_FALSE(f.Q_TIpoOperacaoTransportadora->Active());
        EXPECT_FALSE(f.PanelSetorEntrega->Visible()) << "closing mode";
        // Lookup: the code goes into the row and its check names the sector.
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 5, {}));
            click("B_OK", &p);
        });
        f.b_setor_entrega->Click();
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("CODIGO_SETOR_ENTREGA")->AsInteger(), 5);
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("DESCRICAO_SETOR_ENTREGA")->AsString(), "Zona Sul");
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("ID_SETOR_ENTREGA")->AsInteger(), 42);
        // An unknown code clears what the previous one filled.
        desk.Q_Romaneio->FieldByName("CODIGO_SETOR_ENTREGA")->SetAsInteger(9);
        f.DBEdit15Exit(f.DBEdit15);
        EXPECT_TRUE(desk.Q_Romaneio->FieldByName("DESCRICAO_SETOR_ENTREGA")->IsNull());
        EXPECT_TRUE(desk.Q_Romaneio->FieldByName("ID_SETOR_ENTREGA")->IsNull());
        Sai();
    });
    sql("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = 1;"
        " UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 2 WHERE sequencial_romaneio = 500");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.cmbTipoOperacaoTransportadora->Visible());
        EXPECT_EQ(f.Q_TIpoOperacaoTransportadora->RecordCount(), 2);
        EXPECT_EQ(f.cmbTipoOperacaoTransportadora->Text(), U("20 - Transferência"));
        Sai();
    });
}

TEST_F(FechamentoTest, TrailerPlatesAndLoadingDataAreEditedAndThePlateMaskFollowsTheState)
{
    sql("UPDATE erp_ven.romaneio SET uf_placa = 'SP', placa_veiculo = 'ABC1D23' WHERE sequencial_romaneio = 500;"
        "UPDATE erp_ven.parametros SET utiliza_controle_csn = 1");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        TQuery *r = desk.Q_Romaneio;
        EXPECT_TRUE(f.DBEditPlaca->inputMask().startsWith(">aaa 0n00"));
        EXPECT_EQ(f.DBEditPlaca->text(), QStringLiteral("ABC 1D23"));
        type("DBEdit17", "mno4p56");
        type("DBEdit18", "QRS7T89");
        type("DBEdit3", "CSN-2027-01");
        type("DBEditCarregamento", "CARGA 12");
        focus("DBEdit4");
        EXPECT_EQ(r->FieldByName("PLACA_CARRETA")->AsString(), QStringLiteral("mno4p56"));
        EXPECT_EQ(r->FieldByName("PLACA_CARRETA2")->AsString(), QStringLiteral("QRS7T89"));
        EXPECT_EQ(r->FieldByName("NUMERO_CERTIFICADO")->AsString(), QStringLiteral("CSN-2027-01"));
        EXPECT_EQ(r->FieldByName("CARREGAMENTO")->AsString(), QStringLiteral("CARGA 12"));
        // A foreign state: no blank in the plate.
        r->FieldByName("UF_PLACA")->SetAsString("PY");
        f.cmbUFExit(f.cmbUF);
        EXPECT_TRUE(f.DBEditPlaca->inputMask().startsWith(">aaa0n00"));
        Sai();
    });
    // Export load lists type their plates freely; the loading number goes with the certificates.
    sql("DELETE FROM erp_ven.entidade WHERE id_entidade = 905;"
        "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) VALUES (905, 905, 'Importador', 'E');"
        "UPDATE erp_fin.cliente SET id_entidade = 905; UPDATE erp_ven.parametros SET utiliza_controle_csn = 0");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.DBEditPlaca->inputMask().isEmpty());
        EXPECT_FALSE(f.DBEditCarregamento->Visible());
        Sai();
    });
}
