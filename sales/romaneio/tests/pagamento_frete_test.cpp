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
#include "U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "ComCtrls.h"
#include "Buttons.h"
#include "DBGrids.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "U_PesquisaGlobal5.h"

using namespace romaneio::test;
using namespace erp::test;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
using DlgComp = TF_Faturamento_Detalhe_RomaneioCompPagFrete;
using DlgPrazo = TF_Faturamento_Detalhe_RomaneioInfoPagPrazo;
using DlgPag = TF_Faturamento_Detalhe_RomaneioPagamentoFrete;

void Escolhe(TDBLookupComboBox *combo, const QString &inicio)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(inicio)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    ADD_FAILURE() << "no item " << inicio.toStdString();
}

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
    void Cadastros()
    {
        Limpa();
        sql("DELETE FROM erp_ven.entidade WHERE id_entidade IN (7701, 7702); DELETE FROM erp_fin.banco WHERE codigo_banco = 341;"
            " INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, fantasia) VALUES"
            "   (7701, 7701, 'Transportes Serra Ltda', 'Serra Cargas');"
            " INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (341, 'Itau Unibanco')");
    }
    QString Pagamento(const char *colunas)
    {
        return sql(QStringLiteral("SELECT string_agg(concat_ws('|', %1), ';') FROM erp_fis.romaneio_pagamento_frete")
                       .arg(QLatin1String(colunas)))
            .toString();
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

TEST_F(PagamentoFreteTest, APaymentIsStoredCheckedAndLeftOnlyWhenComponentsAndInstalmentsAddUp)
{
    Cadastros();
    romaneio::PagamentoFreteRomaneio lista;
    lista.Abre(500);
    dialogs.expectModal<DlgPag>([&](DlgPag &f) {
        EXPECT_FALSE(f.TabPrazo->TabVisible());
        EXPECT_FALSE(f.DBCkB_AntecipaAdiantamento->Enabled());
        dialogs.expectMessage(U("É necessário informar o Responsável Pagamento. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        // An unknown payer is cleared; a known one shows its trade name.
        TQuery *q = lista.Q_PagamentoFrete;
        q->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->SetAsInteger(99);
        dialogs.expectMessage(U("Entidade não encontrada. Por favor, verifique!")).withType(mtError);
        f.DBEResponsavelExit(nullptr);
        EXPECT_TRUE(q->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->IsNull());
        q->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->SetAsInteger(7701);
        f.DBEResponsavelExit(nullptr);
        EXPECT_EQ(q->FieldByName("FANTASIA")->AsString(), QStringLiteral("Serra Cargas"));
        Escolhe(f.DBLK_TipoPagamento, "1 - ");
        EXPECT_TRUE(f.TabPrazo->TabVisible());
        EXPECT_FALSE(f.DBEVALORADIANTAMENTO->ReadOnly());
        type("DBEValorFrete", "1200");
        q->FieldByName("CODIGO_BANCO")->SetAsInteger(341);
        f.DBEBancoExit(f.DBEBanco);
        EXPECT_EQ(q->FieldByName("NOME_BANCO")->AsString(), QStringLiteral("Itau Unibanco"));
        EXPECT_FALSE(f.DBECNPJ->Enabled()) << "a bank account excludes the payment institution";
        dialogs.expectMessage(U("É obrigatório informar a Agência. Por favor, verifique!")).withType(mtError);
        click("B_Grava");
        type("DBEAgencia", "1234");
        retype("DBEValorContrato", "1000");
        q->FieldByName("VALOR_ADIANTAMENTO")->SetAsCurrency(200);
        f.DBEVALORADIANTAMENTOExit(nullptr);
        EXPECT_TRUE(f.DBCkB_AntecipaAdiantamento->Enabled());
        // Saving closes the dialog, and leaving needs the components to make the contract: the row
        // is stored, the dialog stays.
        dialogs.expectMessage(U("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!"))
            .withType(mtError);
        click("B_Grava");
        EXPECT_EQ(Pagamento("sequencial_romaneio, id_responsavel_pagamento, tipo_pagamento, trim_scale(valor_total_frete),"
                            " codigo_banco, agencia, trim_scale(valor_contrato), trim_scale(valor_adiantamento), antecipacao_parcela"),
                  QStringLiteral("500|7701|1|1200|341|1234|1000|200|0"));
        dialogs.expectModal<DlgComp>([&](DlgComp &c) {
            EscolheTipo(c, QStringLiteral("01"));
            type("DBEValorComponente", "999,995", &c);
            click("B_Grava", &c);
            click("B_Sair", &c);
        });
        click("B_AddCompPag");
        dialogs.expectMessage(U("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!"));
        click("B_Sair");
        dialogs.expectModal<DlgPrazo>([&](DlgPrazo &d) {
            retype("DBDE_DataVencimento", "10/03/2027", &d);
            type("DBEValorParcela", "700", &d);
            click("B_Grava", &d);
            click("B_Sair", &d);
        });
        f.PGC_Informacoes->SetActivePage(f.TabPrazo);
        click("B_AddInfoPrazo");
        dialogs.expectMessage(U("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o "
                                "Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!"));
        click("B_Sair");
        dialogs.expectModal<DlgPrazo>([&](DlgPrazo &d) {
            retype("DBDE_DataVencimento", "10/04/2027", &d);
            type("DBEValorParcela", "100", &d);
            click("B_Grava", &d);
            click("B_Sair", &d);
        });
        f.PGC_Informacoes->SetActivePage(f.TabPrazo);
        click("B_AddInfoPrazo");
        click("B_Sair");
    });
    lista.Inclui(Application);
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(lista.Q_PagamentoFrete->RecordCount(), 1);
    EXPECT_EQ(lista.Q_PagamentoFrete->FieldByName("DESC_PAGAMENTO")->AsString(), QStringLiteral("Pagamento a Prazo"));
    EXPECT_EQ(lista.Q_PagamentoFrete->FieldByName("FANTASIA")->AsString(), QStringLiteral("Serra Cargas"));
    EXPECT_EQ(Conta("erp_fis.romaneio_pagamento_prazo"), 2);

    // Deleting the payment takes its components and instalments along.
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    lista.Exclui(Application);
    EXPECT_EQ(Conta("erp_fis.romaneio_pagamento_frete") + Conta("erp_fis.rom_componentes_pag_frete")
                  + Conta("erp_fis.romaneio_pagamento_prazo"),
              0);
}

TEST_F(PagamentoFreteTest, CashPaymentsDropTheInstalmentsOnlyWhenConfirmedAndTheCnpjExcludesTheBank)
{
    Cadastros();
    sql("INSERT INTO erp_fis.romaneio_pagamento_frete (id_romaneio_pagamento_frete, sequencial_romaneio, id_responsavel_pagamento,"
        " tipo_pagamento, valor_total_frete, codigo_banco, agencia, digito_agencia, valor_contrato, valor_adiantamento,"
        " permite_antecipar_adiantamento) VALUES (81, 500, 7701, 1, 1000, 341, '1234', '5', 1000, 200, 1);"
        " INSERT INTO erp_fis.rom_componentes_pag_frete VALUES (811, 81, '01', 1000, NULL);"
        " INSERT INTO erp_fis.romaneio_pagamento_prazo VALUES (812, 81, '2027-03-10', 800)");
    romaneio::PagamentoFreteRomaneio lista;
    lista.Abre(500);
    dialogs.expectModal<DlgPag>([&](DlgPag &f) {
        TQuery *q = lista.Q_PagamentoFrete;
        EXPECT_TRUE(f.DBCkB_AntecipaAdiantamento->Enabled());
        dialogs.expectMessage(U("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada."),
                              mrNo);
        Escolhe(f.DBLK_TipoPagamento, "0 - ");
        EXPECT_EQ(q->FieldByName("TIPO_PAGAMENTO")->AsInteger(), 1);
        EXPECT_EQ(Conta("erp_fis.romaneio_pagamento_prazo"), 1);
        dialogs.expectMessage(U("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada."),
                              mrYes);
        Escolhe(f.DBLK_TipoPagamento, "0 - ");
        EXPECT_EQ(Conta("erp_fis.romaneio_pagamento_prazo"), 0);
        EXPECT_FALSE(f.TabPrazo->TabVisible());
        EXPECT_EQ(q->FieldByName("VALOR_ADIANTAMENTO")->AsCurrency(), Currency());
        EXPECT_EQ(q->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO")->AsInteger(), 0);
        EXPECT_FALSE(f.DBCkB_AntecipaAdiantamento->Enabled());

        // A CNPJ typed while a bank account is there clears the account and locks it.
        q->FieldByName("CNPJ_EPEF")->SetAsString("11222333000181");
        f.DBECNPJExit(nullptr);
        EXPECT_TRUE(q->FieldByName("CODIGO_BANCO")->IsNull());
        EXPECT_TRUE(q->FieldByName("AGENCIA")->IsNull());
        EXPECT_TRUE(q->FieldByName("DIGITO_AGENCIA")->IsNull());
        EXPECT_FALSE(f.DBEBanco->Enabled());
        EXPECT_FALSE(f.B_Banco->Enabled());
        dialogs.expectMessage(U("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."));
        click("B_Grava");
        q->FieldByName("CHAVE_PIX")->SetAsString("pagamentos@serra.com.br");
        click("B_Grava");
        click("B_Sair");
    });
    lista.Altera(Application);
    EXPECT_EQ(Pagamento("tipo_pagamento, coalesce(codigo_banco::text, '-'), cnpj_epef, chave_pix, trim_scale(valor_adiantamento)"),
              QStringLiteral("0|-|11222333000181|pagamentos@serra.com.br|0"));

    // An unknown bank is refused and cleared.
    dialogs.expectModal<DlgPag>([&](DlgPag &f) {
        TQuery *q = lista.Q_PagamentoFrete;
        q->Edit();
        q->FieldByName("CNPJ_EPEF")->Clear();
        f.DBECNPJExit(nullptr);
        EXPECT_TRUE(f.DBEBanco->Enabled());
        q->FieldByName("CODIGO_BANCO")->SetAsInteger(999);
        dialogs.expectMessage(QStringLiteral("Banco não encontrado. Por favor, verifique!")).withType(mtError);
        EXPECT_THROW(f.DBEBancoExit(f.DBEBanco), EAbort);
        EXPECT_TRUE(q->FieldByName("CODIGO_BANCO")->IsNull());
        q->Cancel();
        click("B_Sair");
    });
    lista.Altera(Application);
}

TEST_F(PagamentoFreteTest, TheTransportTabShowsForCarriersThatGenerateTheMdfeAndOpensThePaymentDialog)
{
    Cadastros();
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, mdfe_gerar,"
        " gera_mdfe_automatico) VALUES (61, 'Serra', 7701, 1, 1), (62, 'Outra', 7701, 1, 0);"
        " UPDATE erp_ven.romaneio SET sequencial_transportadora = 62 WHERE sequencial_romaneio = 500");
    EXPECT_TRUE(TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMDFe(1, 61));
    EXPECT_FALSE(TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMDFe(1, 62));
    auto abre = [&](std::function<void(TF_Faturamento_Detalhe_Romaneio &)> driver) {
        AbreDesk();
        dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>(std::move(driver));
        auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
        f->AlteraRegistro(desk.Q_Romaneio);
        f->Free();
    };
    abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.tbsTransporte->TabVisible());
        desk.Q_Romaneio->Cancel();
        click("B_Sair");
    });
    sql("UPDATE erp_ven.romaneio SET sequencial_transportadora = 61 WHERE sequencial_romaneio = 500");
    abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.tbsTransporte->TabVisible());
        EXPECT_FALSE(f.B_ModPagFrete->Enabled());
        EXPECT_FALSE(f.B_ExcluiPagFrete->Enabled());
        dialogs.expectModal<DlgPag>([&](DlgPag &p) {
            type("DBEResponsavel", "7701", &p);
            click("B_Sair", &p);
        });
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        f.B_AddPagFreteClick(nullptr);
        EXPECT_EQ(Conta("erp_fis.romaneio_pagamento_frete"), 0);
        EXPECT_FALSE(f.B_ModPagFrete->Enabled());
        desk.Q_Romaneio->Cancel();
        click("B_Sair");
    });
}

TEST_F(PagamentoFreteTest, ThePredominantProductPageFillsItsDefaultsAndRefusesUnknownProductsAndPostalCodes)
{
    Cadastros();
    sql("DELETE FROM erp_ven.produto WHERE sequencial_produto IN (9951, 9952);"
        " DELETE FROM erp_fis.classificacao_fiscal WHERE id_classificacao_fiscal = 95;"
        " INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES (95, '02023000');"
        " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, id_classificacao_fiscal) VALUES"
        "   (9951, 'PP1', 'Dianteiro', 95), (9952, 'PP2', 'Traseiro', NULL);"
        " DELETE FROM erp_fin.cep WHERE cep IN ('88000-000', '88100-000', '89000-000');"
        " INSERT INTO erp_fin.cep (cep, logradouro) VALUES ('88000-000', 'Rua A'), ('88100-000', 'Rua B'), ('89000-000', 'Rua C');"
        " INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cep) VALUES (1, 'Frigorífico', '88000-000')"
        "  ON CONFLICT (codigo_empresa) DO UPDATE SET cep = excluded.cep;"
        " UPDATE erp_fin.cliente SET cep = '89000-000' WHERE codigo_cliente = 10;"
        " UPDATE erp_ven.parametros SET tipo_carga = '03', seq_produto_predominante = 9951, preencher_cep_automaticamente = 1"
        "  WHERE codigo_empresa = 1;"
        " INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, mdfe_gerar,"
        " gera_mdfe_automatico) VALUES (61, 'Serra', 7701, 1, 1);"
        " UPDATE erp_ven.romaneio SET sequencial_transportadora = 61, tipo_carga = NULL, sq_produto_predominante = NULL,"
        "  cep_inicial = NULL, cep_final = '88100-000' WHERE sequencial_romaneio = 500");
    AbreDesk();
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &f) {
        ASSERT_TRUE(f.tbsTransporte->TabVisible());
        EXPECT_EQ(f.PageControl3->ActivePage(), f.TBS_ProdPredominante);
        TQuery *r = desk.Q_Romaneio;
        // Defaults fill only what is empty: the final postal code typed earlier stays.
        EXPECT_EQ(r->FieldByName("TIPO_CARGA")->AsString(), QStringLiteral("03"));
        EXPECT_EQ(r->FieldByName("CODIGO_PRODUTO")->AsString() + '|' + r->FieldByName("DESC_PRODUTO")->AsString(),
                  QStringLiteral("PP1|Dianteiro"));
        EXPECT_EQ(r->FieldByName("CEP_INICIAL")->AsString() + '|' + r->FieldByName("CEP_FINAL")->AsString(),
                  QStringLiteral("88000-000|88100-000"));
        EXPECT_EQ(f.LBL_NCM->Caption(), QStringLiteral("02023000"));
        f.PageControl1->SetActivePage(f.tbsTransporte);

        dialogs.expectMessage(U("Produto não encontrado. Por favor, verifique!"));
        retype("DBEProdPredominante", "XX9", &f);
        EXPECT_FALSE(focus("DBE_CEPInicial", &f));
        EXPECT_TRUE(r->FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_EQ(f.LBL_NCM->Caption(), QStringLiteral("-"));
        retype("DBEProdPredominante", "PP2", &f);
        ASSERT_TRUE(focus("DBE_CEPInicial", &f));
        EXPECT_EQ(r->FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 9952);
        EXPECT_EQ(f.LBL_NCM->Caption(), QString());

        dialogs.expectMessage(U("CEP Inexistente. Por Favor, verifique!"));
        retype("DBE_CEPInicial", "12345-678", &f);
        EXPECT_FALSE(focus("DBE_CEPFinal", &f));
        EXPECT_TRUE(r->FieldByName("CEP_INICIAL")->IsNull());

        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            p.Query->Locate(QStringLiteral("CEP"), QStringLiteral("89000-000"));
            click("B_OK", &p);
        });
        click("B_CEPFinal", &f);
        EXPECT_EQ(r->FieldByName("CEP_FINAL")->AsString(), QStringLiteral("89000-000"));
        r->Cancel();
        click("B_Sair", &f);
    });
    auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
    f->AlteraRegistro(desk.Q_Romaneio);
    f->Free();
}
