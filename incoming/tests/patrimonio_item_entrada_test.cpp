// The fixed assets of an incoming item through the item editor: the assets an acquisition creates
// from its initial code, the page laid out by the category's operation, the asset data fields, the
// units per cost object, the CIAP credit with its instalments and the checks on them; and the
// presumed PIS/COFINS credit rate the invoice editor stores on an item.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "PatrimonioItemEntrada.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "ItemEntradaTela.h"

using namespace erp::test;

namespace {
class PatrimonioItemEntrada : public ItemEntradaTela {};
}  // namespace

TEST_F(PatrimonioItemEntrada, AnAcquisitionCreatesOneAssetPerUnitFromItsInitialCode)
{
    // Codes 530 and 600 exist (in another company), 600 as another item's asset: the next code is 601.
    Local("INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao, codigo_empresa, sequencial_item_entrada) VALUES "
          "(9001, '530', 'Balança antiga', 2, NULL), (9002, '600', 'Compressor', 2, 4444)");
    Local("SELECT setval('erp_fis.sq_bem', 9100)");
    const struct Caso {
        const char *nome;
        const char *codigoDigitado;  // empty: the code proposed on entering the field
        const char *descricao;
        const char *esperadoCodigos;
        const char *esperadoInicial;
    } casos[] = {
        {"the code proposed on entering the field", "", "EMPILHADEIRA", "601;602;603", "601"},
        {"a code another item's asset carries gives way to the next free one", "600", "EMPILHADEIRA", "601;602;603", "601"},
        {"a free code typed", "100", "EMPILHADEIRA", "100;101;102", "100"},
        {"no asset data and no CIAP: no asset", "", "", "", "601"},
    };
    int sequencial = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.item_entrada_bem");
        Local("DELETE FROM erp_fis.bem WHERE id_bem > 9100");
        NovaNota(31, 3000);
        Maquinas(++sequencial, 3, 1000);
        NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            TQuery &i = ed.Q_Item_Entrada;
            EXPECT_EQ(it.height(), 742) << "the page \"Patrimônio\" is a lower page";
            EXPECT_TRUE(it.TabSheet1->TabVisible());
            EXPECT_TRUE(it.Patrimonio->DBEdit34->isVisibleTo(&it)) << "an acquisition numbers new assets";
            EXPECT_FALSE(it.Patrimonio->DBEdit29->isVisibleTo(&it)) << "and refers to no existing one";
            it.PageControl1->SetActivePage(it.TabSheet1);
            it.Patrimonio->pcPatrimonio->SetActivePage(it.Patrimonio->tsLocalizacao);
            focus("DBEdit34", &it);
            EXPECT_EQ(i.FieldByName("CODIGO_BEM_INICIAL")->AsString(), "601") << "600 is the highest code of any company";
            if (*c.codigoDigitado)
                retype("DBEdit34", QString::fromLatin1(c.codigoDigitado), &it);
            if (*c.descricao)
                type("DBEdit21", QString::fromLatin1(c.descricao), &it);
            else
                focus("DBEdit21", &it);
            focus("DBEdit34", &it);
            dialogs.expectMessage(QString::fromUtf8("A soma das quantidades informada"), mrYes);
            click("B_Grava", &it);
        });
        const QString item = QString::number(sequencial);
        EXPECT_EQ(Sql("SELECT string_agg(codigo_bem, ';' ORDER BY codigo_bem) FROM erp_fis.bem WHERE sequencial_item_entrada = " +
                      item),
                  QString::fromLatin1(c.esperadoCodigos));
        EXPECT_EQ(Sql("SELECT codigo_bem_inicial FROM erp_mat.item_entrada WHERE sequencial_item_entrada = " + item),
                  QString::fromLatin1(c.esperadoInicial));
        if (*c.descricao) {
            EXPECT_EQ(Sql("SELECT string_agg(concat_ws('/', descricao, codigo_empresa, valor_aquisicao::numeric(15,2)), ';') FROM "
                          "erp_fis.bem WHERE sequencial_item_entrada = " + item),
                      "EMPILHADEIRA/1/1000.00;EMPILHADEIRA/1/1000.00;EMPILHADEIRA/1/1000.00")
                << "the unit value is each asset's acquisition value";
            EXPECT_EQ(Sql("SELECT count(*) || '/' || count(id_bem) FROM erp_mat.item_entrada_bem WHERE sequencial_item_entrada = " +
                          item),
                      "3/3")
                << "one unit row per asset, each tied to its asset";
        }
    }
    EXPECT_EQ(Sql("SELECT codigo_bem FROM erp_fis.bem WHERE id_bem = 9002"), "600") << "the other item's asset is untouched";
}

TEST_F(PatrimonioItemEntrada, ARefusedSaveWritesNoAsset)
{
    // The assets are written in the transaction that stores the item, after every check: a save
    // refused by a later check leaves no asset behind.
    NovaNota(31, 2000);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        i.Append();
        for (auto [campo, valor] : {std::pair<const char *, QVariant>{"CODIGO_MATERIAL", 300}, {"CODIGO_ALMOXARIFADO", 1},
                                    {"QUANTIDADE_CONVERSAO", 2}, {"QUANTIDADE_UND", 2}, {"VALOR_UNITARIO_ITEM", 1000},
                                    {"VALOR_MERCADORIA", 2000}, {"VALOR_TOTAL", 2000}, {"CODIGO_NATUREZA_OPERACAO", "2551"},
                                    {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ICMS", 12}, {"BASE_CALCULO_ICMS", 2000},
                                    {"VALOR_ICMS_NFE", 240}, {"SITUACAO_TRIBUTARIA_IPI", "03"}, {"SITUACAO_TRIBUTARIA_PIS", "70"},
                                    {"DESCRICAO_BEM", "PRENSA"}, {"CODIGO_BEM_INICIAL", 700}, {"ICMS_DIFERIDO", 150}})
            i.FieldByName(QString::fromLatin1(campo))->SetAsVariant(valor);
        dialogs.expectMessage(QString::fromUtf8("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor "
                                                "verifique!"));
        EXPECT_THROW(i.Post(), EAbort);
        dialogs.verify();
        EXPECT_EQ(Sql("SELECT count(*) FROM erp_fis.bem"), "0") << "no asset of a refused item";
        i.FieldByName("ICMS_DIFERIDO")->SetAsFloat(0);
        i.Post();
        EXPECT_EQ(Sql("SELECT string_agg(codigo_bem, ';' ORDER BY codigo_bem) FROM erp_fis.bem"), "700;701");
        click("B_Sair", &ed);
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(PatrimonioItemEntrada, AStoredItemsAssetDataReachItsFirstAssetAndItsUnitsTheirCostObjects)
{
    NovaNota(31, 5000);
    Maquinas(700, 5, 1000, "codigo_bem_inicial, descricao_bem", "801, 'EMPILHADEIRA'");
    Local("SELECT erp_mat.pkg_item_entrada__incluir_bem(" + QString::number(Nota()) +
          ", 5, 700, 'EMPILHADEIRA', NULL, NULL, NULL, NULL, 1000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 801, NULL, "
          "NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // Two locations: 2 units at the dispatch, 3 at the cold room.
    Local("INSERT INTO erp_fis.localizacao_bem VALUES (1, 700, 40, 2), (2, 700, 41, 3)");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        EXPECT_EQ(it.Patrimonio->lbTotalLocalizacao->Caption(), "5");
        it.PageControl1->SetActivePage(it.TabSheet1);
        it.Patrimonio->pcPatrimonio->SetActivePage(it.Patrimonio->tsLocalizacao);
        // The category gives the rate and the life, and locks both.
        type("DBEdit22", "5", &it);
        focus("DBEdit21", &it);
        EXPECT_EQ(i.FieldByName("TAXA_DEPRECIACAO_BEM")->AsFloat(), 20);
        EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM")->AsFloat(), 5) << "100 / 20";
        EXPECT_FALSE(it.Patrimonio->DBEdit31->Enabled());
        EXPECT_EQ(it.Patrimonio->lbCategoria->Caption(), "Máquinas e equipamentos");
        // A model of another brand is not the brand's.
        type("DBEdit25", "7", &it);
        type("DBEdit24", "4", &it);
        focus("DBEdit21", &it);
        EXPECT_EQ(i.FieldByName("ID_MARCA_BEM")->AsInteger(), 70);
        EXPECT_TRUE(i.FieldByName("ID_MODELO_BEM")->IsNull()) << "model 4 belongs to brand 8";
        retype("DBEdit24", "3", &it);
        focus("DBEdit21", &it);
        EXPECT_EQ(i.FieldByName("ID_MODELO_BEM")->AsInteger(), 31);
        click("B_Grava", &it);
    });
    EXPECT_EQ(Sql("SELECT concat_ws(';', id_categoria, id_marca_bem, id_modelo_bem, taxa_depreciacao, vida_util, "
                  "valor_base_depreciacao::numeric(15,2)) FROM erp_fis.bem WHERE codigo_bem = '801'"),
              "5;70;31;20;5;1000.00")
        << "the first asset takes the item's data; its depreciation base is the unit cost, without CIAP credit";
    EXPECT_EQ(Sql("SELECT string_agg(codigo_bem || ':' || codigo_objeto_custo, ';' ORDER BY codigo_bem) FROM erp_fis.bem WHERE "
                  "sequencial_item_entrada = 700"),
              "801:40;802:40;803:41;804:41;805:41")
        << "the first two assets go to the first location's cost object, the other three to the second's";
}

TEST_F(PatrimonioItemEntrada, TheUnitsPlacedMayNotExceedThePurchaseQuantity)
{
    NovaNota(31, 4000);
    Maquinas(710, 4, 1000);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &l = it.Patrimonio->Q_Localizacao_Bem;
        it.PageControl1->SetActivePage(it.TabSheet1);
        it.Patrimonio->pcPatrimonio->SetActivePage(it.Patrimonio->tsLocalizacao);
        it.Patrimonio->pcLocalizacao->SetActivePage(it.Patrimonio->TabSheet9);
        click("b_AdicionaHistorico", &it);
        l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(40);
        EXPECT_EQ(l.FieldByName("DESCRICAO")->AsString(), "Expedição");
        l.FieldByName("QUANTIDADE")->SetAsInteger(3);
        l.Post();
        EXPECT_EQ(it.Patrimonio->lbTotalLocalizacao->Caption(), "3");
        click("b_AdicionaHistorico", &it);
        l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(42);
        EXPECT_TRUE(l.FieldByName("DESCRICAO")->IsNull()) << "an inactive cost object shows no description";
        l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(41);
        l.FieldByName("QUANTIDADE")->SetAsInteger(2);
        dialogs.expectMessage(QString::fromUtf8("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da "
                                                "Nota! "));
        l.Post();
        dialogs.verify();
        EXPECT_EQ(it.Patrimonio->lbTotalLocalizacao->Caption(), "5");
        EXPECT_EQ(Sql("SELECT string_agg(codigo_objeto_custo || 'x' || quantidade, ';' ORDER BY id_localizacao_bem) FROM "
                      "erp_fis.localizacao_bem WHERE sequencial_item_entrada = 710"),
                  "40x3;41x2")
            << "the rows are stored at once and stay";
        // Closing asks whether to go on while the units differ from the purchase quantity.
        dialogs.expectMessage(QString::fromUtf8("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo "
                                                "deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
                              mrNo);
        click("B_Sair", &it);
        EXPECT_TRUE(it.isVisible()) << "No keeps the editor open";
        l.Last();
        dialogs.expectMessage(QString::fromUtf8("Deseja excluir registro?"), mrYes);
        click("b_ExcluiHistorico", &it);
        EXPECT_EQ(it.Patrimonio->lbTotalLocalizacao->Caption(), "3");
        dialogs.expectMessage(QString::fromUtf8("A soma das quantidades informada"), mrYes);
        click("B_Sair", &it);
    });
}

TEST_F(PatrimonioItemEntrada, TheCiapCreditIsSplitIntoFortyEightMonthlyInstalmentsThatAddUpToIt)
{
    NovaNota(31, 1000);
    Maquinas(720, 1, 1000, "descricao_bem, codigo_bem_inicial", "'BALANÇA', 900");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        TPaginaPatrimonio &p = *it.Patrimonio;
        it.PageControl1->SetActivePage(it.TabSheet1);
        p.pcPatrimonio->SetActivePage(p.tsCiap);
        EXPECT_FALSE(p.DBValorCredito->isVisibleTo(&it)) << "no CIAP fields without CIAP";
        click("cbGerarCIAP", &it);
        EXPECT_TRUE(p.DBValorCredito->isVisibleTo(&it));
        EXPECT_FALSE(p.cbNumeroParcela->isVisibleTo(&it)) << "an acquisition always takes 48";
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 48);
        // Closing with CIAP but no instalment is refused.
        dialogs.expectMessage(QString::fromUtf8("As parcelas do CIAP não foram geradas. \r\nPor favor, verifique na aba CIAP "
                                                "dentro da aba Patrimônio!"));
        click("B_Sair", &it);
        dialogs.verify();
        // A credit of 100.00 over 48 months: 47 x 2.08 and 2.24 last (LC 87/96 art. 20 §5º, 1/48 a month).
        focus("DBValorCredito", &it);
        type("DBValorCredito", "100", &it);
        focus("DBEdit21", &it);
        EXPECT_EQ(i.FieldByName("VALOR_ORIGINAL_CIAP_BEM")->AsFloat(), 100) << "48 instalments: the original value is the credit";
        EXPECT_EQ(i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM")->AsFloat(), 900) << "the unit cost of 1,000.00 less the credit";
        click("bGerarParcelas", &it);
        EXPECT_EQ(p.Q_CiapBem.RecordCount(), 48);
        p.Q_CiapBem.First();
        EXPECT_EQ(p.Q_CiapBem.FieldByName("ANO")->AsString() + "/" + p.Q_CiapBem.FieldByName("MES")->AsString(), "2024/03")
            << "the first instalment falls in the month of the entry, 15/03/2024";
        p.Q_CiapBem.Last();
        EXPECT_EQ(p.Q_CiapBem.FieldByName("ANO")->AsString() + "/" + p.Q_CiapBem.FieldByName("MES")->AsString(), "2028/02");
        // 10,000 cents / 48 = 208, 16 cents left: one each on the first 16 instalments.
        EXPECT_EQ(Sql("SELECT count(*) FILTER (WHERE valor = 2.09 AND numero_parcela <= 16) || ';' || count(*) FILTER (WHERE "
                      "valor = 2.08) || ';' || max(valor) FILTER (WHERE numero_parcela = 48) || ';' || sum(valor) "
                      "FROM erp_mat.item_entrada_bem_ciap WHERE sequencial_item_entrada = 720"),
                  "16;32;2.080;100.000");
        EXPECT_TRUE(it.validaSomaParcelaCIAPBem());
        // An instalment changed so that the sum differs from the credit.
        Local("UPDATE erp_mat.item_entrada_bem_ciap SET valor = 2.10 WHERE sequencial_item_entrada = 720 AND numero_parcela = 1");
        dialogs.expectMessage(QString::fromUtf8("A Soma das parcelas do CIAP (R$ 100,01) não confere com o valor do Crédito "
                                                "(R$ 100,00). \r\nPor favor, verifique os valores na aba CIAP dentro da aba "
                                                "Patrimônio!"));
        EXPECT_FALSE(it.validaSomaParcelaCIAPBem());
        dialogs.verify();
        Local("DELETE FROM erp_mat.item_entrada_bem_ciap WHERE sequencial_item_entrada = 720 AND numero_parcela = 48");
        dialogs.expectMessage(QString::fromUtf8("A quantidade de parcelas do CIAP não confere com o número de parcelas "
                                                "informado. \r\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!"));
        EXPECT_FALSE(it.validaSomaParcelaCIAPBem());
        dialogs.verify();
        // Unticking by hand clears the CIAP and its instalments at once.
        click("cbGerarCIAP", &it);
        EXPECT_EQ(Sql("SELECT concat_ws(';', gerar_ciap_bem, valor_base_ciap_bem, valor_original_ciap_bem, "
                      "numero_parcela_ciap_bem) FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 720"),
                  "0;0;0;0");
        EXPECT_EQ(Sql("SELECT count(*) FROM erp_mat.item_entrada_bem_ciap WHERE sequencial_item_entrada = 720"), "0");
        dialogs.expectMessage(QString::fromUtf8("A soma das quantidades informada"), mrYes);
        click("B_Grava", &it);
    });
}

TEST_F(PatrimonioItemEntrada, ATransferChoosesItsCountAndTheCreditMustStayBelowTheUnitValue)
{
    NovaNota(30, 1000);
    Maquinas(730, 1, 1000, "descricao_bem, codigo_bem_inicial", "'PRENSA', 910");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        TPaginaPatrimonio &p = *it.Patrimonio;
        EXPECT_TRUE(p.DBEdit32->isVisibleTo(&it)) << "a transfer brings its accumulated depreciation";
        EXPECT_FALSE(p.tsAgregado->TabVisible()) << "only an acquisition of one unit is aggregated";
        it.PageControl1->SetActivePage(it.TabSheet1);
        p.pcPatrimonio->SetActivePage(p.tsCiap);
        click("cbGerarCIAP", &it);
        EXPECT_TRUE(p.cbNumeroParcela->isVisibleTo(&it)) << "a transfer chooses the number of instalments";
        EXPECT_TRUE(i.FieldByName("NUMERO_PARCELA_CIAP_BEM")->IsNull());
        dialogs.expectMessage(QString::fromUtf8("O número de parcelas do CIAP deve ser informado. Por favor verifique!"));
        click("bGerarParcelas", &it);
        dialogs.verify();
        // A credit of 100.00 in 10 instalments: 10.000 each.
        focus("DBValorCredito", &it);
        type("DBValorCredito", "100", &it);
        focus("DBEdit21", &it);
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 48) << "a credit without count takes 48";
        focus("cbNumeroParcela", &it);
        p.cbNumeroParcela->setCurrentIndex(10);
        emit p.cbNumeroParcela->activated(10);
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 10);
        EXPECT_EQ(p.edtValorParcela->Text(), "10,000");
        focus("DBEdit21", &it);
        EXPECT_TRUE(p.dbeValorOriginalCiap->Enabled()) << "fewer than 48: the original credit is typed";
        EXPECT_EQ(i.FieldByName("VALOR_ORIGINAL_CIAP_BEM")->AsFloat(), 0);
        // A credit not below the unit value is refused before anything is stored.
        i.FieldByName("VALOR_BASE_CIAP_BEM")->SetAsFloat(1000);
        dialogs.expectMessage(QString::fromUtf8("ATENÇÃO! O valor ICMS unitário do CIAP 1.000,00 (Aba Patrimônio) deve ser menor "
                                                "que o valor unitário do item 1.000,00"));
        click("bGerarParcelas", &it);
        dialogs.verify();
        EXPECT_EQ(Sql("SELECT count(*) FROM erp_mat.item_entrada_bem_ciap"), "0");
        i.FieldByName("VALOR_BASE_CIAP_BEM")->SetAsFloat(100);
        i.FieldByName("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(480);
        click("bGerarParcelas", &it);
        EXPECT_EQ(Sql("SELECT count(*) || ';' || sum(valor) || ';' || min(valor) FROM erp_mat.item_entrada_bem_ciap"),
                  "10;100.000;10.000");
        dialogs.expectMessage(QString::fromUtf8("A soma das quantidades informada"), mrYes);
        click("B_Grava", &it);
    });
}

TEST_F(PatrimonioItemEntrada, AReturnFromRepairRefersToTheAssetItNames)
{
    Local("INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao, codigo_empresa, id_categoria, id_marca_bem, "
          "valor_depreciacao_acumulada, codigo_objeto_custo, responsavel) VALUES "
          "(50, '77', 'CALDEIRA', 1, 5, 70, 1234.5, 41, 'JOÃO')");
    NovaNota(32, 800);
    Maquinas(740, 1, 800);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        TPaginaPatrimonio &p = *it.Patrimonio;
        EXPECT_TRUE(p.DBEdit29->isVisibleTo(&it));
        EXPECT_FALSE(p.DBEdit34->isVisibleTo(&it)) << "no new asset is numbered";
        EXPECT_FALSE(p.pnlGeral->isVisibleTo(&it));
        EXPECT_FALSE(p.tsCiap->TabVisible());
        EXPECT_TRUE(p.DBEdit21->ReadOnly());
        it.PageControl1->SetActivePage(it.TabSheet1);
        type("DBEdit29", "77", &it);
        focus("DBEdit21", &it);
        EXPECT_EQ(i.FieldByName("DESCRICAO_BEM")->AsString(), "CALDEIRA");
        EXPECT_EQ(i.FieldByName("ID_BEM")->AsInteger(), 50);
        EXPECT_EQ(i.FieldByName("VALOR_DEPRECIACAO_ACUMULADA")->AsFloat(), 1234.5);
        EXPECT_EQ(i.FieldByName("CODIGO_OBJETO_CUSTO_BEM")->AsInteger(), 41);
        EXPECT_EQ(i.FieldByName("CODIGO_MARCA_BEM")->AsInteger(), 7);
        EXPECT_EQ(i.FieldByName("RESPONSAVEL_BEM")->AsString(), "JOÃO");
        EXPECT_EQ(p.lbObjetoCusto->Caption(), "Câmara fria");
        click("B_Grava", &it);
    });
    EXPECT_EQ(Sql("SELECT count(*) FROM erp_fis.bem"), "1") << "no asset is created";
}

TEST_F(PatrimonioItemEntrada, ThePresumedPisCofinsRateOfAnItemComesFromItsClassAndCfop)
{
    // A fiscal class crediting 50 % of the rate as presumed credit; CFOP 2551 at 1.65 (PIS) and
    // 7.60 (COFINS) in the observations.
    Local("INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao, credito_presumido_pis_cofins) "
          "VALUES (600, '8427.10.11', 'Empilhadeiras', 50), (601, '8427.20.10', 'Outras', NULL)");
    Local("TRUNCATE erp_mat.observacao_imposto");
    Local("INSERT INTO erp_mat.observacao_imposto (id_observacao_imposto, sequencial_natureza_operacao, codigo_tipo_imposto, "
          "codigo_tipo_tributacao, codigo_empresa, aliquota) VALUES (1, 2551, 3, 1, NULL, 1.65), (2, 2551, 4, 1, 1, 7.6)");
    NovaNota(31, 1000);
    Maquinas(750, 1, 1000, "credita_pis, credita_cofins", "1, 0");
    const struct Caso {
        const char *nome;
        QVariant classe;
        double pis, cofins;
    } casos[] = {
        {"half the rate of a class with presumed credit", 600, 0.00825, 0.038},
        {"the whole rate of a class without", 601, 0.0165, 0.076},
    };
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            Local("UPDATE erp_mat.material SET id_classificacao_fiscal = " + c.classe.toString());
            EXPECT_NEAR(it.BuscaAliquotaPisCofins(i, 3), c.pis, 1e-12);
            EXPECT_NEAR(it.BuscaAliquotaPisCofins(i, 4), c.cofins, 1e-12);
        }
        i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2556");
        EXPECT_EQ(it.BuscaAliquotaPisCofins(i, 3), 0) << "a CFOP without observation gives no rate";
        i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2551");
        dialogs.expectMessage(QString::fromUtf8("A soma das quantidades informada"), mrYes);
        click("B_Grava", &it);
    });
    EXPECT_EQ(Sql("SELECT aliquota_pis || ';' || aliquota_cofins FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 750"),
              "1.65;0")
        << "the credited PIS takes its rate; the COFINS not credited none";
}
