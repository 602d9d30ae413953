// The components and instalments of a freight payment: added, changed and deleted through their
// dialogs and written at once; refused without type, value or (free type) description, and an
// instalment falling due before one already stored.
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

using namespace romaneio::test;
using namespace erp::test;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
using DlgComp = TF_Faturamento_Detalhe_RomaneioCompPagFrete;
using DlgPrazo = TF_Faturamento_Detalhe_RomaneioInfoPagPrazo;

void EscolheTipo(DlgComp &f, const QString &codigo)
{
    for (int i = 0; i < f.DBLK_Tipo->count(); ++i)
        if (f.DBLK_Tipo->itemText(i).startsWith(codigo + QStringLiteral(" - "))) {
            emit f.DBLK_Tipo->activated(i);
            return;
        }
    ADD_FAILURE() << "type " << codigo.toStdString() << " not listed";
}
}  // namespace

class PagamentoFreteTest : public RomaneioTest {
protected:
    void Limpa()
    {
        sql("DELETE FROM erp_fis.rom_componentes_pag_frete; DELETE FROM erp_fis.romaneio_pagamento_prazo;"
            " DELETE FROM erp_fis.romaneio_pagamento_frete");
    }
};

TEST_F(PagamentoFreteTest, PaymentComponentsNeedTypeValueAndDescriptionOnlyForTheFreeType)
{
    Limpa();
    sql("INSERT INTO erp_fis.romaneio_pagamento_frete (id_romaneio_pagamento_frete, sequencial_romaneio, valor_contrato)"
        " VALUES (71, 500, 1000)");
    romaneio::DetalhesPagamentoFrete d;
    d.Abre(71);

    dialogs.expectModal<DlgComp>([&](DlgComp &f) {
        EXPECT_FALSE(f.DBEDescricao->Enabled());
        dialogs.expectMessage(U("É necessário informar o Tipo do Componente. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        EscolheTipo(f, QStringLiteral("99"));
        EXPECT_TRUE(f.DBEDescricao->Enabled());
        dialogs.expectMessage(U("É necessário informar o Valor do Componente. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        type("DBEValorComponente", "600,125");
        dialogs.expectMessage(U("É necessário informar a Descrição. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        type("DBEDescricao", "Escolta");
        click("B_Grava");
        click("B_Sair");
    });
    d.IncluiComponente(Application);
    EXPECT_EQ(sql("SELECT string_agg(id_romaneio_pagamento_frete || '|' || tipo_componente || '|' || valor_componente"
                  " || '|' || coalesce(descricao, '-'), ';') FROM erp_fis.rom_componentes_pag_frete")
                  .toString(),
              QStringLiteral("71|99|600.125|Escolta"));  // the exact decimal typed
    ASSERT_EQ(d.Q_ComponentesPagFrete->RecordCount(), 1);
    EXPECT_EQ(d.Q_ComponentesPagFrete->FieldByName("DESCRITIVO")->AsString(), QStringLiteral("99 - Outros"));

    // Another type clears the description and disables its edit.
    dialogs.expectModal<DlgComp>([&](DlgComp &f) {
        EXPECT_TRUE(f.DBEDescricao->Enabled());
        EscolheTipo(f, QStringLiteral("01"));
        EXPECT_FALSE(f.DBEDescricao->Enabled());
        click("B_Grava");
        click("B_Sair");
    });
    d.AlteraComponente(Application);
    EXPECT_EQ(sql("SELECT tipo_componente || '|' || coalesce(descricao, '-') FROM erp_fis.rom_componentes_pag_frete").toString(),
              QStringLiteral("01|-"));

    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    d.ExcluiComponente(Application);
    EXPECT_EQ(Conta("erp_fis.rom_componentes_pag_frete"), 0);
    EXPECT_TRUE(d.Q_ComponentesPagFrete->IsEmpty());
}

TEST_F(PagamentoFreteTest, InstalmentsNeedDateAndPositiveValueAndMayNotFallDueBeforeAStoredOne)
{
    Limpa();
    sql("INSERT INTO erp_fis.romaneio_pagamento_frete (id_romaneio_pagamento_frete, sequencial_romaneio, tipo_pagamento,"
        " valor_contrato) VALUES (72, 500, 1, 1000)");
    sql("INSERT INTO erp_fis.romaneio_pagamento_prazo VALUES (900, 72, '2026-03-10', 400)");
    romaneio::DetalhesPagamentoFrete d;
    d.Abre(72);

    dialogs.expectModal<DlgPrazo>([&](DlgPrazo &) {
        dialogs.expectMessage(U("É necessário informar a Data de Vencimento. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        retype("DBDE_DataVencimento", "09/03/2026");
        dialogs.expectMessage(U("É necessário informar o Valor Parcela. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        type("DBEValorParcela", "0");
        dialogs.expectMessage(U("O Valor Parcela deve ser maior que Zero. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        retype("DBEValorParcela", "400,005");
        dialogs.expectMessage(U("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!"))
            .withType(mtError);
        click("B_Grava");
        retype("DBDE_DataVencimento", "10/03/2026");  // the same day as the latest stored: accepted
        click("B_Grava");
        click("B_Sair");
    });
    d.IncluiParcela(Application);
    EXPECT_EQ(sql("SELECT string_agg(to_char(data_vencimento, 'YYYY-MM-DD') || '|' || valor_parcela, ';'"
                  " ORDER BY valor_parcela) FROM erp_fis.romaneio_pagamento_prazo")
                  .toString(),
              QStringLiteral("2026-03-10|400;2026-03-10|400.005"));
    EXPECT_EQ(d.Q_InformacoesPagPrazo->RecordCount(), 2);

    // Changing only the value of an earlier instalment keeps its date and needs no date check.
    sql("INSERT INTO erp_fis.romaneio_pagamento_prazo VALUES (901, 72, '2026-03-20', 100)");
    d.Abre(72);
    for (d.Q_InformacoesPagPrazo->First(); d.Q_InformacoesPagPrazo->FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")->AsLargeInt() != 900;)
        d.Q_InformacoesPagPrazo->Next();
    dialogs.expectModal<DlgPrazo>([&](DlgPrazo &) {
        retype("DBEValorParcela", "399,995");
        click("B_Grava");
        click("B_Sair");
    });
    d.AlteraParcela(Application);
    EXPECT_EQ(sql("SELECT valor_parcela FROM erp_fis.romaneio_pagamento_prazo WHERE id_romaneio_pagamento_prazo = 900")
                  .toString(),
              QStringLiteral("399.995"));

    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    d.ExcluiParcela(Application);
    EXPECT_EQ(Conta("erp_fis.romaneio_pagamento_prazo"), 2);
}
