// The dialog of the entry-tax rules applied to an item and the warning of the rules not found:
// what each shows for rules, categories, suppliers and classifications inserted in a transaction
// the fixture rolls back, and which groups the warning shows for the missing rules.
#include "GradeVertical.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_MsgRegraNaoLocalizada.h"
#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "UiDataBaseFixture.h"

using erp::test::click;

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

class RegrasImpostoDialogos : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("BEGIN");
        Local("DELETE FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada IN (9301, 9302)");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao)"
              " VALUES (9301, 'Compra para revenda')");
        Local("DELETE FROM erp_fis.classificacao_fiscal WHERE id_classificacao_fiscal = 9301");
        Local("INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES (9301, '02013000')");
        Local("DELETE FROM erp_mat.fornecedor WHERE codigo_fornecedor IN (9301, 9302)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, id_entidade) VALUES"
              " (9302, 'Frigorifico Dois Ltda', '22.222.222/0001-22', 9301),"
              " (9301, 'Frigorifico Um Ltda', '11.111.111/0001-11', 9301)");
        Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada,"
              " uf_origem, uf_destino, natureza_estabelecimento, enquadramento_estabelecimento, id_classificacao_fiscal,"
              " data_inicial, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, aliquota_reducao,"
              " difal_forma_calculo) VALUES"
              " (99301, 9301, 'SP', 'MS', 3, 2, 9301, '2026-03-01 08:05:00', 2102, '020', 12, 33.3333, 'D'),"
              " (99302, 9301, 'SP', 'MS', 0, 0, NULL, NULL, 2102, '000', 7, NULL, NULL),"
              " (99303, 9302, 'SP', 'MS', 0, 0, NULL, NULL, 2102, '000', 7, NULL, NULL)");
        Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada,"
              " id_entidade, codigo_situacao_tributaria, aliquota) VALUES (99301, 9301, 9301, '00', 5),"
              " (99302, 9301, 9399, '49', 0)");
        Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada,"
              " enquadramento_estabelecimento, id_entidade, codigo_base_credito, codigo_tipo_credito,"
              " codigo_situacao_tributaria, aliquota_pis, aliquota_cofins, credito_presumido) VALUES"
              " (99301, 9301, 2, NULL, 1, 101, '50', 1.65, 7.6, NULL)");
    }

    // Shows the dialog with the ids, runs `olha` on it while it shows and closes it with "Sair".
    void Mostra(double icms, double ipi, double pis, const std::function<void(TF_Nota_Entrada_Detalhe_Item_RegrasImposto &)> &olha)
    {
        auto *f = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(nullptr);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>([&](TF_Nota_Entrada_Detalhe_Item_RegrasImposto &d) {
            olha(d);
            click(QStringLiteral("B_Sair"));
        });
        f->ChamaTela(icms, ipi, pis);
        EXPECT_EQ(f->ModalResult(), mrCancel);
        f->Free();
    }
};

}  // namespace

TEST_F(RegrasImpostoDialogos, RegrasAplicadasLadoALado)
{
    Mostra(99301, 99301, 99301, [](TF_Nota_Entrada_Detalhe_Item_RegrasImposto &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Regras de Impostos de Entrada"));
        struct Linha {
            TGradeVertical *grade;
            const char *legenda;
            const char *valor;
        } linhas[] = {
            {d.vgICMS, "Código Regra", "99301"},
            {d.vgICMS, "Categoria", "Compra para revenda"},
            {d.vgICMS, "Natureza", "Operador Logístico"},
            {d.vgICMS, "Enquadramento", "Simples Nacional"},
            {d.vgICMS, "NCM", "02013000"},
            {d.vgICMS, "Data Inicial", "01/03/2026 08:05"},
            {d.vgICMS, "Data Final", ""},
            {d.vgICMS, "Alíquota", "12,00"},
            {d.vgICMS, "Redução", "33,33"},
            {d.vgICMS, "Forma Cálculo", "Base Dupla (Por Dentro)"},
            // Of the two suppliers of the entity, the lowest code.
            {d.vgIPI, "Razão Social", "Frigorifico Um Ltda"},
            {d.vgIPI, "CNPJ", "11.111.111/0001-11"},
            {d.vgIPI, "Alíquota", "5,00"},
            {d.vgPISCOFINS, "Enquadramento", "Pessoa Física"},
            {d.vgPISCOFINS, "Tipo de Crédito", "101"},
            {d.vgPISCOFINS, "Alíquota COFINS", "7,60"},
            {d.vgPISCOFINS, "Crédito Presumido", ""},
            {d.vgPISCOFINS, "Razão Social", ""},
        };
        for (const Linha &l : linhas)
            EXPECT_EQ(l.grade->Valor(Q(l.legenda)), Q(l.valor)) << l.legenda;
    });
}

TEST_F(RegrasImpostoDialogos, SemRegraOuSemCategoriaGradeVazia)
{
    Mostra(99303, 0, 99301, [](TF_Nota_Entrada_Detalhe_Item_RegrasImposto &d) {
        EXPECT_EQ(d.vgICMS->Valor(Q("Código Regra")), QString()) << "its category does not exist";
        EXPECT_EQ(d.vgIPI->Valor(Q("Código Regra")), QString()) << "no IPI rule";
        EXPECT_EQ(d.vgPISCOFINS->Valor(Q("Código Regra")), QStringLiteral("99301"));
    });
    Mostra(99302, 99302, 0, [](TF_Nota_Entrada_Detalhe_Item_RegrasImposto &d) {
        EXPECT_EQ(d.vgICMS->Valor(Q("Forma Cálculo")), Q("Base Única (Por Fora)"));
        EXPECT_EQ(d.vgICMS->Valor(Q("Natureza")), QString());
        EXPECT_EQ(d.vgICMS->Valor(Q("NCM")), QString()) << "no classification";
        EXPECT_EQ(d.vgIPI->Valor(Q("Código Regra")), QStringLiteral("99302"));
        EXPECT_EQ(d.vgIPI->Valor(Q("Razão Social")), QString()) << "no supplier of that entity";
    });
}

TEST_F(RegrasImpostoDialogos, GruposDaLarguraDaJanela)
{
    auto *f = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(nullptr);
    f->Show();
    f->resize(1300, 600);
    EXPECT_EQ(f->gbICMS->width(), 400);  // (1300 - 100) / 3
    EXPECT_EQ(f->gbIPI->width(), 400);
    f->resize(1008, 561);
    EXPECT_EQ(f->gbICMS->width(), 302);  // 908 / 3, the whole part
    f->Free();
}

TEST_F(RegrasImpostoDialogos, RegraNaoLocalizadaMostraOsGruposQueFaltam)
{
    TDataSet nota(QStringLiteral("Q_Nota_Entrada")), item(QStringLiteral("Q_Item_Entrada"));
    for (const char *c : {"SEQUENCIAL_CATEGORIA_ENTRADA", "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO", "CODIGO_FORNECEDOR"})
        nota.FieldDefs.Add(Q(c), ftInteger);
    for (const char *c : {"NOME_CATEGORIA", "UF_CLIENTE_FORNECEDOR", "UF_EMPRESA", "RAZAO_SOCIAL_FORNECEDOR"})
        nota.FieldDefs.Add(Q(c), ftString, 100);
    nota.FieldDefs.Add(QStringLiteral("DATA_ENTRADA"), ftDateTime);
    nota.CreateDataSet();
    nota.Append();
    item.FieldDefs.Add(QStringLiteral("CODIGO_MATERIAL"), ftInteger);
    item.FieldDefs.Add(QStringLiteral("NOME_MATERIAL"), ftString, 100);
    item.FieldDefs.Add(QStringLiteral("CODIGO_NCM"), ftString, 10);
    item.CreateDataSet();
    item.Append();
    TDataSource dsNota(&nota), dsItem(&item);

    struct Caso {
        const char *nome;
        bool icms, ipi, pis;
        int natureza, enquadramento;
        const char *textoNatureza, *textoEnquadramento;
    } casos[] = {
        {"only the IPI rule missing", false, true, false, 1, 1, "Distribuidor", "Consumidor"},
        {"nature 0, framing 2", true, false, true, 0, 2, "", "Simples Nacional"},
        {"all three", true, true, true, 4, 7, "Importador", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        nota.FieldByName(QStringLiteral("NATUREZA_ESTABELECIMENTO"))->SetAsInteger(c.natureza);
        nota.FieldByName(QStringLiteral("ENQUADRAMENTO"))->SetAsInteger(c.enquadramento);
        F_MsgRegraNaoLocalizada = new TF_MsgRegraNaoLocalizada(nullptr, &dsNota, &dsItem);
        dialogs.expectModal<TF_MsgRegraNaoLocalizada>([&](TF_MsgRegraNaoLocalizada &d) {
            EXPECT_EQ(d.Caption(), Q("ATENÇÃO"));
            EXPECT_EQ(d.gbICMS->isVisible(), c.icms);
            EXPECT_EQ(d.gbIPI->isVisible(), c.ipi);
            EXPECT_EQ(d.gbPISCOFINS->isVisible(), c.pis);
            EXPECT_EQ(d.DBEdit6->Text(), Q(c.textoNatureza));
            EXPECT_EQ(d.DBEdit7->Text(), Q(c.textoEnquadramento));
            EXPECT_EQ(d.DBEdit15->Text(), Q(c.textoEnquadramento));
            click(QStringLiteral("cxButton1"));
        });
        F_MsgRegraNaoLocalizada->ChamaTela(c.icms, c.ipi, c.pis);
        // Laid out for all three at 618 x 498: top 164, bottom 32, the groups 125, 70 and 88
        // each 5 below the one before, 4 to spare; a missing group takes its share off.
        const int esperada = 498 - (c.icms ? 0 : 130) - (c.ipi ? 0 : 75) - (c.pis ? 0 : 93);
        EXPECT_EQ(F_MsgRegraNaoLocalizada->height(), esperada);
        EXPECT_EQ(F_MsgRegraNaoLocalizada->width(), 618);
        F_MsgRegraNaoLocalizada->Free();
    }
    EXPECT_TRUE(F_MsgRegraNaoLocalizada.isNull());
}
