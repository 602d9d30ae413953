// The item editor's tax pages driven as a clerk does: the relief by its motive and the customer
// return's relief fields, the released values and what withdraws them, the PIS/COFINS defaults of
// a situation, the "ICMS Destacado Nota" lock and the injunction's PIS/COFINS bases after the DIFAL,
// the books' ICMS observation, F3 in "Rubro", the remittance of a storage return and the trip
// expenses that become distribution lines.
#include "Buttons.h"
#include "DateTime.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"
#include "ItemEntradaTela.h"
#include "UiDataBaseFixture.h"

#include <QDate>

using namespace erp::test;

namespace {

// Supplier 10 of São Paulo with packaging (material 100) under "METODO_E", a second supplier of
// São Paulo, a purchase category and one that distributes its items.
class ItemEntradaTributos : public ItemEntradaTela {
protected:
    void Cadastros() override
    {
        Local("TRUNCATE erp_fin.cliente, erp_fis.empresa_beneficio_icms, erp_mat.categoria_ajustes_efd, erp_fis.cte_viagem_despesa, "
              "erp_mat.objeto_custo_item_entrada, erp_ger.empenho, erp_fis.conta_contabil, erp_mat.nota_saida, "
              "erp_ven.categoria_pedido, erp_ven.item_pedido, erp_ven.produto");
        Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_E'");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa, tipo_entidade) VALUES (10, 'Embalagens Paulista', 1, 'J'), "
              "(11, 'Atacado Norte', 1, 'J')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A', 10), "
              "(11, 'Atacado Norte Ltda', '11444777000161', 'SP', 'A', 11)");
        // 1 a purchase; 2 the same with a cost distribution per item
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "estoque, credita_icms, objeto_custo_item_nota_entrada) VALUES (1, 'Compra de Insumos', 1, 1, 1, 1, 0), "
              "(2, 'Compra com Rateio', 1, 1, 1, 1, 1)");
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
              "(2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO', 'E')");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
              "codigo_tipo_reducao) VALUES ('040', 'Isenta', 2, 0)");
        // 50 with credit: non-cumulative 1.65 / 7.6, cumulative 0.65 / 3
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao, incide_custo_medio, aliq_pis_nao_cumulativo, aliq_cofins_nao_cumulativo, aliq_pis_cumulativo, "
              "aliq_cofins_cumulativo) VALUES ('70', 'Aquisição sem crédito', 'E', 2, 0, 0, 0, 0, 0), "
              "('50', 'Operação com direito a crédito', 'E', 1, 1, 1.65, 7.6, 0.65, 3)");
        Local("INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES "
              "(500, '3923.10.90', 'Embalagens plásticas')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, id_classificacao_fiscal, "
              "codigo_almoxarifado, tipo_material, situacao) VALUES (100, 'Bandeja isopor', 'UN', 500, 1, 'M', 'D')");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES "
              "(1, 1, 'Almoxarifado Central')");
        Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (1, 100)");
    }

    // A supplier invoice of `categoria` entered 10/12/2026 with products of 1,000.00.
    void NovaNota(int categoria = 1)
    {
        GravaNota({categoria, "Embalagens Paulista Ltda", 4321, QDate(2026, 12, 10), QDate(2026, 12, 10), 1000});
    }
    // Header values the list reads with the invoice, set on its current row.
    void Cabecalho(const std::initializer_list<std::pair<const char *, QVariant>> &valores)
    {
        H().Edit();
        for (const auto &[c, v] : valores)
            Campo(c, v);
        H().Post();
        H().CommitUpdates();
    }
    // Ten bandejas at 100.00 of CFOP 2101, ICMS base 1,000.00 at `aliquota`, `extra` as further
    // "column = value" pairs.
    void Item(const char *situacao, int aliquota, int tipo, const QString &extra = {})
    {
        QString colunas, valores;
        const QString pares = extra.contains(QLatin1String("situacao_tributaria_pis"))
                                  ? extra
                                  : extra + QLatin1String("; situacao_tributaria_pis = '70'; situacao_tributaria_cofins = '70'");
        for (const QString &par : pares.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            colunas += QLatin1String(", ") + par.section(QLatin1Char('='), 0, 0).trimmed();
            valores += QLatin1String(", ") + par.section(QLatin1Char('='), 1).trimmed();
        }
        Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                             "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                             "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, codigo_tipo_tributacao, "
                             "base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi, codigo_empresa, "
                             "id_classificacao_fiscal%1) VALUES (900, %2, 100, 1, 10, 10, 10, 100, 1000, 1000, '2101', '%3', %4, 1000, "
                             "%5, %6, '03', 1, 500%7)")
                  .arg(colunas)
                  .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt())
                  .arg(QLatin1String(situacao))
                  .arg(tipo)
                  .arg(aliquota)
                  .arg(aliquota * 10)
                  .arg(valores));
    }
    // The item editor on the invoice's stored item, `f` run in it, then saved.
    void NoItem(const std::function<void(TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &, TQuery &)> &f,
                const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &antes = {})
    {
        ItemEntradaTela::NoItem(
            [&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                f(ed, it, ed.Q_Item_Entrada);
                click("B_Grava", &it);
            },
            antes);
    }
    QString Gravado(const char *colunas)
    {
        return Local(QStringLiteral("SELECT concat_ws(';', %1) FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 900")
                         .arg(QLatin1String(colunas)))
            .toString();
    }
    static double Valor(TQuery &i, const char *campo) { return i.FieldByName(QString::fromLatin1(campo))->AsFloat(); }
};

}  // namespace

// Under "METODO_E" the company's benefit for an exempt situation (taxation 2) with the authority's
// resolution relieves the ICMS "por dentro": 1,000 / (1 - 0.12) x 0.12 = 136.3636... -> 136.36,
// motive 9 and the category's EFD code. Under "METODO_M" a SUFRAMA partner valid on the entry day
// gets the rate over the base, 10 % x 1,000.00 = 100.00, motive 7 (NF-e motDesICMS).
TEST_F(ItemEntradaTributos, TheReliefByItsMotiveAndTheCustomerReturnsFields)
{
    Local("UPDATE erp_fis.empresa SET exige_beneficio_fiscal_icms = 1");
    Local("INSERT INTO erp_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio) VALUES "
          "(1, '040', 'RS051234')");
    Local("INSERT INTO erp_mat.categoria_ajustes_efd (sequencial_categoria_entrada, uf, finalidade, codigo_ajuste) VALUES "
          "(1, 'RS', 'AP', 'RS010001'), (1, 'RS', 'ID', 'RS020001')");
    NovaNota();
    Cabecalho({{"UF_EMPRESA", "RS"}});
    Item("040", 0, 2, "possui_resolucao_icms_sefaz = 1");
    auto devolucao = [](TF_Nota_Entrada_Detalhe_Novo &ed) { ed.solicita_boletim_ocorrencia = 1; };
    NoItem(
        [&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
            EXPECT_TRUE(it.Edt_AliquotaDesoneracao->isEnabled()) << "a customer return of a company that asks for the benefit";
            EXPECT_TRUE(it.chkLiberadaValorDesoneracao->isEnabled());
            type("Edt_AliquotaDesoneracao", "12", &it);
            focus("DBEdit3", &it);
            EXPECT_NEAR(Valor(i, "VALOR_DESONERACAO"), 136.36, 0.005);
            EXPECT_EQ(i.FieldByName("MOTIVO_DESONERACAO_ICMS")->AsInteger(), 9);
            EXPECT_EQ(i.FieldByName("COD_AJUSTE_ICMS_DESONERADO")->AsString(), "RS020001");
            ed.solicita_boletim_ocorrencia = 0;  // no occurrence report is linked here
        },
        devolucao);
    EXPECT_EQ(Gravado("aliquota_desoneracao, valor_desoneracao, motivo_desoneracao_icms, cod_ajuste_icms_desonerado"),
              "12;136.36;9;RS020001");
    // A SUFRAMA partner under "METODO_M": motive 7; the item's code is left as it was.
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_M'");
    Cabecalho({{"SUFRAMA", "200123456"}, {"DATA_VALIDADE_SUFRAMA", QDate(2026, 12, 31)}});
    NoItem(
        [&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
            retype("Edt_AliquotaDesoneracao", "10", &it);
            focus("DBEdit3", &it);
            EXPECT_NEAR(Valor(i, "VALOR_DESONERACAO"), 100, 1e-9);
            EXPECT_EQ(i.FieldByName("MOTIVO_DESONERACAO_ICMS")->AsInteger(), 7);
            ed.solicita_boletim_ocorrencia = 0;
        },
        devolucao);
    EXPECT_EQ(Gravado("valor_desoneracao, motivo_desoneracao_icms, cod_ajuste_icms_desonerado"), "100.00;7;RS020001");
    // Not a return, no special regime: the fields stay closed, but a relief with its motive stays.
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        EXPECT_FALSE(it.Edt_AliquotaDesoneracao->isEnabled());
        EXPECT_FALSE(it.chkLiberadaValorDesoneracao->isEnabled());
    });
    EXPECT_EQ(Gravado("aliquota_desoneracao, valor_desoneracao, motivo_desoneracao_icms"), "10;100.00;7");
}

// Each trigger of the released values: the base released and typed, a new unit value, the freight,
// the discount switch; the ISS switch without a rate; values worked at 12 % ICMS, PIS 1.65 % and
// COFINS 7.6 %.
TEST_F(ItemEntradaTributos, ReleasedValuesAreKeptUntilTheirTriggersWithdrawThem)
{
    NovaNota();
    Item("000", 12, 1, "situacao_tributaria_pis = '50'; situacao_tributaria_cofins = '50'; aliquota_percentual_pis = 1.65; "
                       "aliquota_percentual_cofins = 7.6; base_calculo_pis = 1000; base_calculo_cofins = 1000");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        EXPECT_TRUE(it.DBEditBaseIcms->ReadOnly()) << "a computed base";
        // The ICMS situation takes digits only.
        focus("DBEditSituacao", &it);
        key(Qt::Key_End);
        typeText(QStringLiteral("x"));
        EXPECT_EQ(it.DBEditSituacao->Text(), "000");
        // The base released and typed: 800.00 x 12 % = 96.00; the PIS/COFINS bases follow the goods.
        click("chkLiberadaBaseICMS", &it);
        EXPECT_FALSE(it.DBEditBaseIcms->ReadOnly());
        EXPECT_EQ(i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger(), 1);
        retype("DBEditBaseIcms", "800", &it);
        focus("DBEdit3", &it);
        EXPECT_EQ(Valor(i, "BASE_CALCULO_ICMS"), 800);
        EXPECT_EQ(Valor(i, "VALOR_ICMS_NFE"), 96);
        // The unit value left unchanged keeps the typed base; a new one withdraws it: 1,100.00.
        focus("DBEdit14", &it);
        EXPECT_EQ(Valor(i, "BASE_CALCULO_ICMS"), 800);
        retype("DBEdit3", "110", &it);
        focus("DBEdit14", &it);
        EXPECT_EQ(i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger(), 0);
        EXPECT_EQ(Valor(i, "BASE_CALCULO_ICMS"), 1100);
        EXPECT_EQ(Valor(i, "VALOR_ICMS_NFE"), 132);
        // PIS on 1,100.00 less the purchase's ICMS (Lei 14.592/2023): 968.00 x 1.65 % = 15.972
        EXPECT_EQ(Valor(i, "VALOR_PIS_NFE"), 15.97);
        // Typed PIS and ICMS: the freight withdraws both; 1,100 + 100 = 1,200.00 gives ICMS 144.00,
        // and PIS and COFINS on 1,200.00 - 144.00 = 1,056.00: 17.424 -> 17.42 and 80.256 -> 80.26.
        it.PageControl4->SetActivePage(it.tsPISCOFINS);
        click("chkLiberadoPIS", &it);
        retype("DBEditValorPis", "10,00", &it);
        it.PageControl4->SetActivePage(it.tsICMS);
        click("chkLiberadoICMS", &it);
        retype("DBEditValorIcms", "50,00", &it);
        retype("DBEditFrete", "100", &it);
        focus("DBEdit14", &it);
        EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_PIS_NFE")->AsInteger(), 0);
        EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_ICMS_NFE")->AsInteger(), 0);
        EXPECT_EQ(Valor(i, "VALOR_ICMS_NFE"), 144);
        EXPECT_EQ(Valor(i, "VALOR_PIS_NFE"), 17.42);
        EXPECT_EQ(Valor(i, "VALOR_COFINS_NFE"), 80.26);
        // A typed COFINS and the discount switch: withdrawn and recomputed.
        it.PageControl4->SetActivePage(it.tsPISCOFINS);
        click("chkLiberadoCOFINS", &it);
        retype("DBEditValorCofins", "5,00", &it);
        it.PageControl4->SetActivePage(it.tsICMS);
        click("cbNaoConsideraDesconto", &it);
        EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_COFINS_NFE")->AsInteger(), 0);
        EXPECT_EQ(Valor(i, "VALOR_COFINS_NFE"), 80.26);
        // No ISS rate: its switch unticks at once and the value stays computed.
        it.PageControl4->SetActivePage(it.tsISS);
        click("chkLiberadoISS", &it);
        EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_ISS")->AsInteger(), 0);
        EXPECT_TRUE(it.DBEditValorIss->ReadOnly());
    });
    EXPECT_EQ(Gravado("base_calculo_icms, valor_icms_nfe, valor_pis_nfe, liberado_valor_icms_nfe, tributacao_alterada_manual, "
                      "nao_considera_desconto"),
              "1200;144;17.42;0;0;1");
}

// A new PIS/COFINS situation brings the company's default rates (non-cumulative unless the company
// is under the cumulative regime) and the credit switches; the same code typed again keeps typed
// rates. An exempt ICMS situation opens "ICMS Destacado Nota"; a taxed one locks it.
TEST_F(ItemEntradaTributos, ThePisCofinsDefaultsAndTheLockOfTheIcmsOfTheNfe)
{
    NovaNota();
    Item("000", 12, 1);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        EXPECT_FALSE(it.Edt_ValorIcmsDestacadoNfe->isEnabled()) << "a taxed situation";
        it.PageControl4->SetActivePage(it.tsPISCOFINS);
        retype("DBEditSituacaoPIS", "50", &it);
        focus("DBEditBasePis", &it);
        EXPECT_EQ(Valor(i, "ALIQUOTA_PERCENTUAL_PIS"), 1.65);
        EXPECT_EQ(Valor(i, "ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
        EXPECT_EQ(i.FieldByName("CREDITA_PIS")->AsInteger(), 1);
        EXPECT_EQ(i.FieldByName("CREDITA_COFINS")->AsInteger(), 1);
        EXPECT_FALSE(it.cbPis->isEnabled());
        EXPECT_EQ(Valor(i, "VALOR_PIS_NFE"), 14.52) << "1,000.00 less the ICMS 120.00 = 880.00, x 1.65 % (Lei 14.592/2023)";
        retype("DBEditAliquotaPis", "2", &it);
        retype("DBEditSituacaoPIS", "50", &it);
        focus("DBEditBasePis", &it);
        EXPECT_EQ(Valor(i, "ALIQUOTA_PERCENTUAL_PIS"), 2) << "the same code keeps the rate typed";
        EXPECT_EQ(Valor(i, "VALOR_PIS_NFE"), 17.6) << "880.00 x 2 %";
        // Exempt: the NF-e's ICMS is typed apart, and starts again from 0.
        it.PageControl4->SetActivePage(it.tsICMS);
        retype("DBEditSituacao", "040", &it);
        focus("DBEdit3", &it);
        EXPECT_TRUE(it.Edt_ValorIcmsDestacadoNfe->isEnabled());
        EXPECT_EQ(Valor(i, "VALOR_ICMS_DESTACADO_NFE"), 0);
    });
    // The cumulative regime: 0.65 % and 3 %.
    Local("UPDATE erp_fis.empresa SET incidencia_trib_pis_cofins = 2");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        it.PageControl4->SetActivePage(it.tsPISCOFINS);
        retype("DBEditSituacaoPIS", "70", &it);
        focus("DBEditBasePis", &it);
        EXPECT_EQ(i.FieldByName("CREDITA_PIS")->AsInteger(), 0);
        retype("DBEditSituacaoPIS", "50", &it);
        focus("DBEditBasePis", &it);
        EXPECT_EQ(Valor(i, "ALIQUOTA_PERCENTUAL_PIS"), 0.65);
        EXPECT_EQ(Valor(i, "ALIQUOTA_PERCENTUAL_COFINS"), 3);
    });
    EXPECT_EQ(Gravado("situacao_tributaria, aliquota_percentual_pis, aliquota_percentual_cofins, credita_pis"), "040;0.65;3;1");
}

// Beside each situation code its description from the tax tables, as the item opens and as a code
// is typed; an emptied code shows none.
TEST_F(ItemEntradaTributos, EachSituationShowsItsCaptionAndDescription)
{
    NovaNota();
    Item("000", 12, 1);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        auto rotulos = [](QWidget *pagina) {
            QStringList r;
            for (TLabel *l : pagina->findChildren<TLabel *>())
                r << l->Caption();
            return r;
        };
        EXPECT_TRUE(rotulos(it.tsICMS).contains(QStringLiteral("Sit. Tributária ICMS"))) << rotulos(it.tsICMS).join('|').toStdString();
        EXPECT_TRUE(rotulos(it.tsIPI).contains(QStringLiteral("Sit. Tributária"))) << rotulos(it.tsIPI).join('|').toStdString();
        EXPECT_TRUE(rotulos(it.tsPISCOFINS).contains(QStringLiteral("Situação Tributária")));
        auto descricoes = [&] {
            return QStringList{it.DBText6->Caption(), it.DBText13->Caption(), it.DBText16->Caption()}.join(u'|');
        };
        EXPECT_EQ(descricoes(), QStringLiteral("Tributada integralmente|Entrada não tributada|Aquisição sem crédito"));
        struct Caso {
            const char *nome;
            TTabSheet *pagina;
            const char *campo, *codigo, *esperado;
        };
        for (const Caso &c : std::initializer_list<Caso>{
                 {"PIS/COFINS with credit", it.tsPISCOFINS, "DBEditSituacaoPIS", "50",
                  "Tributada integralmente|Entrada não tributada|Operação com direito a crédito"},
                 {"IPI emptied", it.tsIPI, "DBEditSituacaoIPI", "",
                  "Tributada integralmente||Operação com direito a crédito"},
                 {"IPI typed again", it.tsIPI, "DBEditSituacaoIPI", "03",
                  "Tributada integralmente|Entrada não tributada|Operação com direito a crédito"},
                 {"ICMS exempt", it.tsICMS, "DBEditSituacao", "040",
                  "Isenta|Entrada não tributada|Operação com direito a crédito"},
             }) {
            it.PageControl4->SetActivePage(c.pagina);
            retype(c.campo, c.codigo, &it);
            if (!*c.codigo)
                key(Qt::Key_Delete);
            focus("DBEdit3", &it);
            EXPECT_EQ(descricoes(), QString::fromUtf8(c.esperado)) << c.nome;
        }
    });
    EXPECT_EQ(Gravado("situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis"), "040;03;50");
}

// The ICMS of the purchase (18 % of 1,000.00 = 180.00) leaves both credit bases for every supplier
// (Lei 14.592/2023): 820.00. A supplier with the injunction also has the DIFAL's poverty fund (2 % of
// the destination base (1,000 - 120) / (1 - 0.20) = 1,100.00, 22.00) taken out of the PIS base where
// the company deducts it from the PIS only, once "Calcular" runs: 798.00. A supplier without the
// injunction keeps its bases.
TEST_F(ItemEntradaTributos, TheInjunctionTakesTheIcmsAndThePovertyFundOutOfThePisBase)
{
    Local("UPDATE erp_mat.fornecedor SET liminar_excluir_icms_base_pis = 1 WHERE codigo_fornecedor = 10");
    Local("UPDATE erp_fis.empresa SET deduz_icms_pis = 1, deduz_icms_cofins = 0, deduz_fecp_base_pis = 1, "
          "deduz_fecp_base_cofins = 0");
    NovaNota();
    Item("000", 12, 1, "situacao_tributaria_pis = '50'; situacao_tributaria_cofins = '50'; aliquota_percentual_pis = 1.65; "
                       "aliquota_percentual_cofins = 7.6; base_calculo_pis = 1000; base_calculo_cofins = 1000");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        retype("DBEdit4", "18", &it);
        focus("DBEditBaseIcms", &it);
        processEvents();
        EXPECT_EQ(Valor(i, "VALOR_ICMS_NFE"), 180);
        EXPECT_EQ(Valor(i, "VALOR_ICMS_DESTACADO_NFE"), 180) << "a taxed situation: the item's ICMS is the NF-e's";
        EXPECT_EQ(Valor(i, "BASE_CALCULO_PIS"), 820);
        EXPECT_EQ(Valor(i, "BASE_CALCULO_COFINS"), 820);
        it.PageControl4->SetActivePage(it.tbDifal);
        type("edtDifaAliquotaUFDestino", "18", &it);
        type("edtDifaAliquotaInterEstadual", "12", &it);
        type("edtDifaPercentualPobreza", "2", &it);
        focus("edtDifaBaseCalcUFTermino", &it);
        click("btnCalculoDifal", &it);
        EXPECT_EQ(Valor(i, "DIFAL_VALOR_COMBATE_POBREZA"), 22);
        EXPECT_EQ(Valor(i, "BASE_CALCULO_PIS"), 798);
        EXPECT_EQ(Valor(i, "BASE_CALCULO_COFINS"), 820);
        EXPECT_NEAR(Valor(i, "VALOR_PIS_NFE"), 13.17, 1e-9) << "798.00 x 1.65 % = 13.167";
    });
    EXPECT_EQ(Gravado("base_calculo_pis, base_calculo_cofins, valor_icms_destacado_nfe"), "798;820;180");
    Local("UPDATE erp_mat.fornecedor SET liminar_excluir_icms_base_pis = 0");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        it.PageControl4->SetActivePage(it.tbDifal);
        retype("edtDifaPercentualPobreza", "3", &it);
        focus("edtDifaBaseCalcUFTermino", &it);
        click("btnCalculoDifal", &it);
        EXPECT_EQ(Valor(i, "DIFAL_VALOR_COMBATE_POBREZA"), 33.42) << "3 % of 880 / (1 - 0.21) = 1,113.92";
        EXPECT_EQ(Valor(i, "BASE_CALCULO_PIS"), 820) << "no injunction: only the purchase's ICMS is out, 1,000.00 - 180.00";
    });
}

// "Imprime na OBS. dos Livros": ticked when the situation turns taxed, its fields open with it;
// unticked, the observed values and situation go.
TEST_F(ItemEntradaTributos, TheBooksObservationFollowsItsSwitch)
{
    NovaNota();
    Item("040", 0, 2);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        EXPECT_FALSE(it.DBEditCSTOBS->isEnabled());
        retype("DBEditSituacao", "000", &it);
        focus("DBEdit3", &it);
        EXPECT_EQ(i.FieldByName("IMPRIME_OBS_LIVROS")->AsInteger(), 1) << "from exempt to taxed";
        EXPECT_TRUE(it.DBEditCSTOBS->isEnabled());
        type("DBEditCSTOBS", "040", &it);
        focus("DBEditObsAliq", &it);
        EXPECT_EQ(i.FieldByName("IMPRIME_OBS_CST_ICMS_NOTA")->AsString(), "040");
        EXPECT_EQ(i.FieldByName("DESC_CST_OBS_ICMS")->AsString(), "Isenta");
        retype("DBEditObsAliq", "12", &it);
        retype("DBEditObsBase", "1000", &it);
        retype("DBEditObsValor", "120", &it);
        focus("DBEdit3", &it);
        click("dbCheckImprimeObsLivros", &it);
        EXPECT_FALSE(it.DBEditCSTOBS->isEnabled());
        EXPECT_EQ(Valor(i, "IMPRIME_OBS_ALIQUOTA_ICMS"), 0);
        EXPECT_EQ(Valor(i, "IMPRIME_OBS_VALOR_ICMS"), 0);
        EXPECT_TRUE(i.FieldByName("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull());
        EXPECT_TRUE(i.FieldByName("DESC_CST_OBS_ICMS")->IsNull());
        // Ticked again and the situation back to exempt: the switch's state decides.
        click("dbCheckImprimeObsLivros", &it);
        EXPECT_TRUE(it.DBEditObsValor->isEnabled());
        retype("DBEditSituacao", "040", &it);
        focus("DBEdit3", &it);
        EXPECT_TRUE(it.DBEditObsValor->isEnabled());
        // What the books print, all of it, for the item to be stored.
        type("DBEditCSTOBS", "040", &it);
        for (auto [campo, valor] : {std::pair{"DBEditObsAliq", "12"}, std::pair{"DBEditObsAliqRed", "0"},
                                    std::pair{"DBEditObsBase", "1000"}, std::pair{"DBEditObsValor", "120"}})
            retype(campo, valor, &it);
        focus("DBEdit3", &it);
    });
    EXPECT_EQ(Gravado("imprime_obs_livros, imprime_obs_cst_icms_nota, imprime_obs_valor_icms::numeric(15,2)"), "1;040;120.00");
}

// F3 in "Rubro" opens its lookup; the chosen category fills the field and its description.
TEST_F(ItemEntradaTributos, F3InRubroOpensItsLookup)
{
    Local("UPDATE erp.config_erp SET codigo_pais_empresa = 5860");
    NovaNota();
    Item("040", 0, 2);
    lista->Q_ConfigErp.Close();
    lista->Q_ConfigErp.Open();
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        focus("DBEditRubro", &it);
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), QStringLiteral("000")));
            click(QStringLiteral("B_OK"), &p);
        });
        key(Qt::Key_F3);
        EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
        EXPECT_EQ(it.lbRubro->Caption(), "Tributada integralmente");
        retype("edtIvaAliquota", "10", &it);
        focus("DBEditInciso", &it);
    });
    EXPECT_EQ(Gravado("situacao_tributaria"), "000");
}

// An item of a storage return points to the remittance: only the company's storage remittances to
// the same entity that carried the material are found.
TEST_F(ItemEntradaTributos, TheRemittanceOfAStorageReturn)
{
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade) VALUES (20, 'Embalagens Paulista Ltda', 10), "
          "(21, 'Atacado Norte Ltda', 11)");
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, remessa_armazenagem) VALUES "
          "(5, 'Remessa para armazenagem', 1)");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material) VALUES (300, '300', 'Bandeja', 100)");
    Local("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade) VALUES "
          "(1, 9001, 300, 10), (2, 9002, 300, 10)");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, situacao, codigo_cliente, "
          "sequencial_categoria_pedido, sequencial_pedido, data_saida) VALUES (7001, 1, 555, 'I', 20, 5, 9001, '2026-12-01'), "
          "(7002, 1, 556, 'I', 21, 5, 9002, '2026-12-02')");
    NovaNota();
    Item("040", 0, 2);
    auto retorno = [](TF_Nota_Entrada_Detalhe_Novo &ed) { ed.vRealizaApontamentoRetornoNotaRemessa = 1; };
    NoItem(
        [&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
            EXPECT_TRUE(it.pnlNotaSaida->isVisible());
            // Another customer's remittance is not found.
            dialogs.expectMessage(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."));
            type("edtNotaRemessa", "556", &it);
            EXPECT_FALSE(focus("DBEdit3", &it));
            EXPECT_TRUE(i.FieldByName("SEQUENCIAL_NOTA_SAIDA")->IsNull());
            key(Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_Delete);
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                EXPECT_EQ(p.Query->RecordCount(), 1) << "only 555";
                click(QStringLiteral("B_OK"), &p);
            });
            click("btnNotaRemessa", &it);
            EXPECT_EQ(i.FieldByName("NOTA_REMESSA")->AsInteger(), 555);
            EXPECT_EQ(i.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 7001);
        },
        retorno);
    EXPECT_EQ(Gravado("sequencial_nota_saida"), "7001");
    // An invoice that returns nothing from storage has no such field.
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        EXPECT_FALSE(it.pnlNotaSaida->isVisible());
    });
}

// The supplier's trip expenses not yet distributed: two of vehicle 12 ticked through the filter
// become two distribution lines of the item (30.00 with the account's commitment 71, 45.50
// without one), each expense linked to its line; the third stays free.
TEST_F(ItemEntradaTributos, TripExpensesBecomeDistributionLinesOfTheItem)
{
    Local("INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao) VALUES (12, 'V12', 'Caminhão 12'), (14, 'V14', 'Caminhão 14')");
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao) VALUES "
          "(801, 4101, 1, 'Pedágios'), (802, 4102, 1, 'Combustíveis')");
    Local("INSERT INTO erp_ger.empenho (codigo_empenho, descricao, codigo_conta_contabil) VALUES (71, 'Pedágios', 801)");
    Local("INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (5, 'Frota', 1)");
    Local("INSERT INTO erp_fis.cte_viagem_despesa (id_cte_viagem_despesa, id_cte_viagem, codigo_fornecedor, id_bem, "
          "codigo_conta_contabil, codigo_objeto_custo, quantidade, despesa_valor, id_objeto_custo_item_entrada) VALUES "
          "(1, 1, 10, 12, 801, 5, NULL, 30.00, NULL), (2, 1, 10, 12, 802, 5, 40, 45.50, NULL), "
          "(3, 2, 10, 14, 801, 5, NULL, 12.00, NULL), (4, 3, 11, 12, 801, 5, NULL, 99.00, NULL), "
          "(5, 4, 10, 12, 801, 5, NULL, 77.00, 999)");
    NovaNota(2);
    Item("040", 0, 2);
    // A save that fails on its second line keeps neither line nor link.
    Local("ALTER TABLE erp_mat.objeto_custo_item_entrada ADD CONSTRAINT linha_de_teste CHECK (valor < 40)");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        it.PageControl1->SetActivePage(it.TabSheet2);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo &d) {
            d.ComboBox2->SetItemIndex(3);
            type("edPesquisa", "12", &d);
            click("btnLocalizar", &d);
            click("btnMarcarTodosImportar", &d);
            dialogs.expectMessage(QStringLiteral("linha_de_teste"));
            click("btnGravar", &d);
        });
        ASSERT_NE(it.Despesa1, nullptr);
        it.Despesa1->Click();  // the grid's context menu
        // The item of a distributing category saved with part of its 1,000.00 distributed: told.
        dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
    });
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.objeto_custo_item_entrada").toInt(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.cte_viagem_despesa WHERE id_objeto_custo_item_entrada IS NOT NULL").toInt(), 1)
        << "only the one linked before";
    Local("ALTER TABLE erp_mat.objeto_custo_item_entrada DROP CONSTRAINT linha_de_teste");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        it.PageControl1->SetActivePage(it.TabSheet2);
        ASSERT_TRUE(it.btnDespesa->isEnabled());
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo &d) {
            EXPECT_EQ(d.Caption(), "Distribuição Financiera de Despesa");
            EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 3) << "the supplier's, not yet distributed";
            EXPECT_EQ(d.ComboCampo->Text(), "Cód. Veiculo");
            dialogs.expectMessage(QStringLiteral("Valor Inválido!"));
            type("edPesquisa", "12a", &d);
            click("btnLocalizar", &d);
            d.ComboBox2->SetItemIndex(3);  // "="
            retype("edPesquisa", "12", &d);
            click("btnLocalizar", &d);
            EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 2);
            click("btnInverterTodosImportar", &d);
            EXPECT_TRUE(d.lblTotal->Caption().endsWith(QStringLiteral("75,50"))) << d.lblTotal->Caption().toStdString();
            click("btnGravar", &d);
        });
        click("btnDespesa", &it);
        // The item of a distributing category saved with part of its 1,000.00 distributed: told.
        dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 75,50 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
    });
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(':', o.valor, coalesce(o.codigo_empenho::text, '-'), o.codigo_objeto_custo, o.id_bem, "
                    "coalesce(o.quantidade_combustivel::text, '-'), o.codigo_material, o.sequencial_item_entrada), ' ' ORDER BY o.valor) "
                    "FROM erp_mat.objeto_custo_item_entrada o")
                  .toString(),
              "30.00:71:5:12:-:100:900 45.50:-:5:12:40:100:900");
    EXPECT_EQ(Local("SELECT string_agg(d.id_cte_viagem_despesa::text, ',' ORDER BY d.id_cte_viagem_despesa) FROM "
                    "erp_fis.cte_viagem_despesa d JOIN erp_mat.objeto_custo_item_entrada o ON o.id_objeto_custo_item_entrada = "
                    "d.id_objeto_custo_item_entrada")
                  .toString(),
              "1,2");
    EXPECT_TRUE(Local("SELECT id_objeto_custo_item_entrada FROM erp_fis.cte_viagem_despesa WHERE id_cte_viagem_despesa = 3").isNull());
    // Deleting the first line frees its expense for another distribution.
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        it.PageControl1->SetActivePage(it.TabSheet2);
        dialogs.expectMessage(QString::fromUtf8("Deseja excluir registro?"), mrYes);
        click("b_exc_obj_custo_empenho", &it);
        // The item of a distributing category saved with part of its 1,000.00 distributed: told.
        dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 45,50 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
    });
    EXPECT_EQ(Local("SELECT string_agg(id_cte_viagem_despesa::text, ',' ORDER BY id_cte_viagem_despesa) FROM "
                    "erp_fis.cte_viagem_despesa WHERE id_objeto_custo_item_entrada IS NULL")
                  .toString(),
              "1,3,4");
}

// Automatic entry taxes from 10/12/2026: an invoice entered that day at any hour is governed by the
// rules, its tax fields and credit switches locked and its rules shown on request; the day before
// is manual.
TEST_F(ItemEntradaTributos, TheAutomaticModeLocksTheTaxesAndShowsTheItemsRules)
{
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = '2026-12-10'");
    Local("TRUNCATE erp_fis.parametro_imp_ent_icms, erp_fis.parametro_imp_ent_ipi, erp_fis.parametro_imp_ent_piscofins");
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_tributaria) VALUES "
          "(31, 1, 'SP', 'RS', 500, 2101, '040')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "id_classificacao_fiscal, codigo_situacao_tributaria) VALUES (32, 1, 500, '03')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "id_classificacao_fiscal, codigo_situacao_tributaria) VALUES (33, 1, 500, '70')");
    NovaNota();
    Cabecalho({{"UF_EMPRESA", "RS"}});
    Cabecalho({{"DATA_ENTRADA", QDateTime(QDate(2026, 12, 10), QTime(15, 30))}});
    Item("040", 0, 2, "id_parametro_imp_ent_icms = 31; id_parametro_imp_ent_ipi = 32; id_parametro_imp_ent_piscofins = 33");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        EXPECT_TRUE(it.btnVisualizaRegrasImpostos->isVisible());
        // What the rules gave stays locked; a field they leave empty (the ICMS rate) is typed.
        for (QWidget *w : std::initializer_list<QWidget *>{it.DBEditCfop, it.DBEditSituacao, it.DBEditSituacaoPIS, it.cbIcms,
                                                           it.cbDif})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(it.DBEdit4->isEnabled());
        EXPECT_EQ(it.DBEditCfop->Color(), clBtnFace);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>([&](TF_Nota_Entrada_Detalhe_Item_RegrasImposto &r) {
            EXPECT_EQ(r.vID_ParametroICMS, 31);
            EXPECT_EQ(r.vID_ParametroIPI, 32);
            EXPECT_EQ(r.vID_ParametroPISCOFINS, 33);
            click("B_Sair", &r);
        });
        click("btnVisualizaRegrasImpostos", &it);
    });
    Cabecalho({{"DATA_ENTRADA", QDateTime(QDate(2026, 12, 9), QTime(23, 59))}});
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &) {
        EXPECT_FALSE(it.btnVisualizaRegrasImpostos->isVisible()) << "the day before: manual";
        EXPECT_TRUE(it.DBEditCfop->isEnabled());
    });
}

// An editor that may save nothing (a closed invoice) drops what changed in it when left, and asks
// nothing.
TEST_F(ItemEntradaTributos, LeavingAnEditorThatSavesNothingDropsItsChanges)
{
    NovaNota();
    Item("040", 0, 2);
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'F'");
    Cabecalho({{"SITUACAO", "F"}});
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        ed.b_modifica_item->SetEnabled(true);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_FALSE(it.B_Grava->Enabled());
            TQuery &i = ed.Q_Item_Entrada;
            if (i.State() == dsBrowse)
                i.Edit();
            i.FieldByName("DETALHES")->SetAsString(QStringLiteral("anotado"));
            click("B_Sair", &it);
        });
        click("b_modifica_item", &ed);
        EXPECT_EQ(ed.Q_Item_Entrada.FieldByName("DETALHES")->AsString(), "");
        EXPECT_EQ(ed.Q_Item_Entrada.State(), dsBrowse);
        click("B_Sair", &ed);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Gravado("coalesce(detalhes, '-')"), "-");
}

// ICMS-ST without credit: the supplier withheld 15.00 (10 % of a base of 150.00). Format 1 "ICMS Retido por ST" opens the withheld fields and makes the item's
// ST the withheld 15.00, so the total is 1,000.00 + 15.00; the empty format closes them again. A
// situation with substitution credits the ST and clears the format and the withheld base, rate and
// reduction.
TEST_F(ItemEntradaTributos, TheWithheldStFormatOpensItsFieldsAndGivesTheItemItsSt)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
          "codigo_tipo_reducao, substituicao_tributaria) VALUES ('010', 'Tributada e com cobrança do ICMS por ST', 1, 0, "
          "1)");
    NovaNota();
    Item("000", 12, 1, "base_calculo_icms_st_retido = 150; aliquota_icms_st_retido = 10; valor_icms_st_retido = 15");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it, TQuery &i) {
        it.PageControl4->SetActivePage(it.tsICMSST);
        TDBLookupComboBox *formato = it.DBLCBFormatoICMSST;
        ASSERT_EQ(formato->count(), 3) << "an empty row, then the two formats";
        EXPECT_EQ(formato->itemText(0), "");
        EXPECT_EQ(formato->itemText(1), "ICMS Retido por ST");
        EXPECT_EQ(formato->itemText(2), "ICMS/ST Apurado no Momento da Entrada no Estabelecimento");
        EXPECT_TRUE(formato->isEnabled()) << "no substitution: the group without credit is open";
        EXPECT_FALSE(it.DBEditValorSt->isEnabled());
        EXPECT_FALSE(it.DbEdtValorSAproveitamentoICMSST->isEnabled()) << "no format chosen";
        EXPECT_FALSE(it.DBEditBaseStRetido->isEnabled());
        // Format 1: the withheld fields open and the ST is the withheld value.
        emit formato->activated(1);
        EXPECT_EQ(i.FieldByName("FORMATO_ICMS_ST_RETIDO")->AsInteger(), 1);
        for (TDBEdit *e : {it.DBEditBaseStRetido, it.DBEditAliquotaStRetido, it.DBEditReducaoStRetido,
                           it.DbEdtValorSAproveitamentoICMSST})
            EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(Valor(i, "VALOR_ICMS_ST"), 15);
        EXPECT_EQ(Valor(i, "VALOR_TOTAL"), 1015);
        // A new withheld value typed: 20.00 becomes the ST, total 1,020.00.
        retype("DbEdtValorSAproveitamentoICMSST", "20", &it);
        focus("DBEditBaseStRetido", &it);
        EXPECT_EQ(Valor(i, "VALOR_ICMS_ST"), 20);
        EXPECT_EQ(Valor(i, "VALOR_TOTAL"), 1020);
        // Format 2 behaves the same; the empty format closes the four fields.
        emit formato->activated(2);
        EXPECT_TRUE(it.DBEditAliquotaStRetido->isEnabled());
        emit formato->activated(0);
        EXPECT_TRUE(i.FieldByName("FORMATO_ICMS_ST_RETIDO")->IsNull());
        EXPECT_FALSE(it.DBEditAliquotaStRetido->isEnabled());
        EXPECT_FALSE(it.DbEdtValorSAproveitamentoICMSST->isEnabled());
        emit formato->activated(1);
        // A situation with substitution: the ST is credited, nothing of it withheld.
        it.PageControl4->SetActivePage(it.tsICMS);
        retype("DBEditSituacao", "010", &it);
        focus("DBEditCfop", &it);
        EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "010");
        EXPECT_FALSE(it.DBLCBFormatoICMSST->isEnabled());
        EXPECT_TRUE(it.DBEditValorSt->isEnabled());
        EXPECT_TRUE(i.FieldByName("FORMATO_ICMS_ST_RETIDO")->IsNull());
        EXPECT_EQ(Valor(i, "BASE_CALCULO_ICMS_ST_RETIDO"), 0);
        EXPECT_EQ(Valor(i, "ALIQUOTA_ICMS_ST_RETIDO"), 0);
        // The credited ST typed: 10 % of 150.00.
        it.PageControl4->SetActivePage(it.tsICMSST);
        retype("DBEditBaseSt", "150", &it);
        retype("DBEditAliquotaSt", "10", &it);
        retype("DBEditValorSt", "15", &it);
        focus("DBEditBaseSt", &it);
    });
    EXPECT_EQ(Gravado("coalesce(formato_icms_st_retido::text, '-'), base_calculo_icms_st_retido, base_calculo_icms_st, "
                      "valor_icms_st"),
              "-;0;150;15");
}
