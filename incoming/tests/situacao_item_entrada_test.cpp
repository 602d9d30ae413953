// The situation check and the CFOP exit of the item editor on a stored item: the ICMS of the
// supplier's NF-e taken out of the PIS/COFINS bases under an injunction, and a CFOP whose kind does
// not suit the invoice's states refused.
#include "ItemEntradaTela.h"

using namespace erp::test;

namespace {
class SituacaoItemEntrada : public ItemEntradaTela {
protected:
    void SetUp() override
    {
        ItemEntradaTela::SetUp();
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "estoque, credita_icms) VALUES (34, 'Compra para Consumo', 1, 1, 1, 1)");
    }
};
}  // namespace

TEST_F(SituacaoItemEntrada, AnInjunctionTakesTheIcmsOutOfThePisCofinsBases)
{
    Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
          "codigo_tipo_tributacao, incide_custo_medio) VALUES ('50', 'Operação com direito a crédito', 'E', 1, 1)");
    // Goods 1,000.00 with 120.00 of ICMS on the supplier's NF-e and 20.00 of poverty fund; PIS 1.65 %,
    // COFINS 7.6 % (the bases less what is deducted, Lei 10.637/2002 and 10.833/2003 on the bases).
    // The purchase's ICMS is out of both bases for every supplier (art. 3º §2º III, Lei 14.592/2023);
    // the injunction's own rules decide the poverty fund.
    const struct Caso {
        const char *nome;
        int liminar, excecao, situacaoIcmsPis, situacaoIcmsCofins, empresaIcmsPis, empresaIcmsCofins, empresaFecpPis;
        const char *bases;  // PIS base;COFINS base;PIS;COFINS
    } casos[] = {
        {"no injunction: the ICMS out of both by law", 0, 0, 0, 0, 1, 1, 0, "880.00;880.00;14.52;66.88"},
        {"the company's rule: the ICMS out of both", 1, 0, 0, 0, 1, 1, 0, "880.00;880.00;14.52;66.88"},
        {"the company's rule with the poverty fund out of the PIS", 1, 0, 0, 0, 1, 1, 1, "860.00;880.00;14.19;66.88"},
        {"the situation's own rule, no poverty fund: the ICMS out of both by law", 1, 1, 1, 0, 1, 1, 1,
         "880.00;880.00;14.52;66.88"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada");
        Local(QStringLiteral("UPDATE erp_mat.fornecedor SET liminar_excluir_icms_base_pis = %1").arg(c.liminar));
        Local(QStringLiteral("UPDATE erp_fis.situacao_tributaria_pis_cofins SET possui_excecao_base_pis_cofins = %1, "
                             "deduz_icms_base_pis = %2, deduz_icms_base_cofins = %3 WHERE codigo_situacao_pis_cofins = '50'")
                  .arg(c.excecao)
                  .arg(c.situacaoIcmsPis)
                  .arg(c.situacaoIcmsCofins));
        Local(QStringLiteral("UPDATE erp_fis.empresa SET deduz_icms_pis = %1, deduz_icms_cofins = %2, deduz_fecp_base_pis = %3")
                  .arg(c.empresaIcmsPis)
                  .arg(c.empresaIcmsCofins)
                  .arg(c.empresaFecpPis));
        NovaNota(34, 1000);
        Maquinas(900, 10, 100,
                 "base_calculo_pis, base_calculo_cofins, aliquota_percentual_pis, aliquota_percentual_cofins, "
                 "valor_icms_destacado_nfe, difal_valor_combate_pobreza",
                 "1000, 1000, 1.65, 7.6, 120, 20");
        Local("UPDATE erp_mat.item_entrada SET situacao_tributaria_pis = '50', situacao_tributaria_cofins = '50'");
        NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            TQuery &i = ed.Q_Item_Entrada;
            it.VerificaSituacaoItem(false);
            EXPECT_EQ(QStringLiteral("%1;%2;%3;%4")
                          .arg(i.FieldByName("BASE_CALCULO_PIS")->AsFloat(), 0, 'f', 2)
                          .arg(i.FieldByName("BASE_CALCULO_COFINS")->AsFloat(), 0, 'f', 2)
                          .arg(i.FieldByName("VALOR_PIS_NFE")->AsFloat(), 0, 'f', 2)
                          .arg(i.FieldByName("VALOR_COFINS_NFE")->AsFloat(), 0, 'f', 2),
                      QString::fromLatin1(c.bases));
            i.Cancel();
            it.Close();
        });
    }
}

TEST_F(SituacaoItemEntrada, ACfopOfAnotherKindThanTheInvoicesStatesIsRefused)
{
    // The company is in RS, the supplier in SP: a purchase from another state.
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
          "(1556, 'DE', 'COMPRA DE MATERIAL PARA USO OU CONSUMO', 'E')");
    NovaNota(34, 1000);
    Maquinas(910, 10, 100);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        focus("DBEditCfop", &it);
        retype("DBEditCfop", "1556", &it);
        dialogs.expectMessage(QString::fromUtf8("Não pode utilizar este CFOP, pois não é Fora do Estado!"));
        focus("DBEditBaseIcms", &it);
        dialogs.verify();
        EXPECT_EQ(focusedName(), "DBEditCfop");
        EXPECT_FALSE(it.tbDifal->TabVisible()) << "a CFOP 1xxx shows no DIFAL tab, refused or not";
        // A CFOP without its PIS/COFINS credit base and type is refused and the item's credit codes go.
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
              "(2949, 'FE', 'OUTRA ENTRADA NAO ESPECIFICADA', 'E')");
        i.FieldByName("CODIGO_BASE_CREDITO")->SetAsInteger(9);
        retype("DBEditCfop", "2949", &it);
        dialogs.expectMessage(QString::fromUtf8("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de "
                                                "Natureza de Operação, para o CFOP 2949! Por favor, verifique!"));
        focus("DBEditBaseIcms", &it);
        dialogs.verify();
        EXPECT_TRUE(i.FieldByName("CODIGO_BASE_CREDITO")->IsNull());
        EXPECT_TRUE(i.FieldByName("CODIGO_TIPO_CREDITO")->IsNull());
        retype("DBEditCfop", "2551", &it);
        focus("DBEditBaseIcms", &it);
        EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "2551");
        EXPECT_TRUE(it.tbDifal->TabVisible());
        EXPECT_EQ(i.FieldByName("CODIGO_BASE_CREDITO")->AsInteger(), 9) << "the CFOP's credit base";
        EXPECT_EQ(i.FieldByName("CODIGO_TIPO_CREDITO")->AsInteger(), 101);
        // A base chosen by hand stays while the CFOP does not change.
        i.FieldByName("CODIGO_BASE_CREDITO")->SetAsInteger(2);
        focus("DBEditCfop", &it);
        focus("DBEditBaseIcms", &it);
        EXPECT_EQ(i.FieldByName("CODIGO_BASE_CREDITO")->AsInteger(), 2);
        i.Cancel();
        it.Close();
    });
}
