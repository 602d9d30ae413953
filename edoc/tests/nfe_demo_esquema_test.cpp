// Every NF-e the demo lets a clerk send, each made through the product's own road: each load list
// apt for billing ticked and billed on the billing desk (a master with its child load lists, as
// company 1, a meat packer, bills them; the one still being loaded refused), the stand-alone
// invoice of the NF-e company closed in its editor, the own incoming invoices printed from the
// incoming list (which builds their entry NF-e). Each document's text is written as the console
// writes it before sending, judged by the tax authority's NF-e 4.00 schema and by the authority's
// validation rules, and its ICMS compared with the value worked by hand from the rates of the
// public rule for an issuer in Rio Grande do Sul. Every state registration the demo's documents
// carry is valid by its state's check digits.
#include "Buttons.h"
#include "DataBaseFixture.h"
#include "EsquemaTX2.h"
#include "RegrasNFe.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TestDatabase.h"
#include "U_Faturamento.h"
#include "U_NFe.h"
#include "U_Nota_Entrada_Impressao.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "NFeDemoTeste.h"
#include "UiDataBaseFixture.h"

#include <QMap>
#include <QSqlQuery>

using namespace erp::test;
using erp::test::nfe_demo::Campo;
using erp::test::nfe_demo::EscreveTX2;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class NFeDemoEsquemaTest : public UiDataBaseTest {};

TEST_F(NFeDemoEsquemaTest, EveryDemoNFeIsValidAndCarriesTheICMSOfItsStates)
{
    erp::test::carregaDemoUmaVez();

    // The ICMS of each document, worked by hand. Issuer in RS; the rates of Senate Resolution
    // 22/1989 for interstate sales of domestic goods (12 % to the South and Southeast but ES) and
    // RS's internal rate of 17 %; each item's value is its weight times its price per kilogram,
    // rounded to the cent, and its ICMS the value times the rate, rounded to the cent.
    const QMap<QString, QString> icms = {
        // load list 8001
        // order 80011, São Paulo (12 %): 214.350 kg x 24.90 = 5,337.32 -> 640.48 (boxes sold by
        // weight); 35.750 kg x 68.50 = 2,448.88 -> 293.87
        {QStringLiteral("pedido 80011"), QStringLiteral("934.35")},
        // order 80012, Porto Alegre (17 %): 719.880 kg x 23.75 = 17,097.15 -> 2,906.52
        {QStringLiteral("pedido 80012"), QStringLiteral("2906.52")},
        // order 80013, Belo Horizonte (12 %): 8.420 kg x 69.90 = 588.56 -> 70.63
        {QStringLiteral("pedido 80013"), QStringLiteral("70.63")},
        // load list 8002 and its child 8003, both to Porto Alegre (17 %):
        // 361.200 kg x 24.10 = 8,704.92 -> 1,479.84; 15.300 kg x 67.00 = 1,025.10 -> 174.27
        {QStringLiteral("pedido 80021"), QStringLiteral("1479.84")},
        {QStringLiteral("pedido 80031"), QStringLiteral("174.27")},
        // load list 8005, Belo Horizonte (12 %): 2.500 kg x 72.00 = 180.00 -> 21.60
        {QStringLiteral("pedido 80051"), QStringLiteral("21.60")},
        // stand-alone 5005, Porto Alegre (17 %): 2,640.00 -> 448.80; 1,410.00 -> 239.70
        {QStringLiteral("avulsa 5005"), QStringLiteral("688.50")},
    };

    // Billing: the desk lists the load lists of today still to be billed; each one apt for billing
    // (plate, its state and seal, or no freight and a seal) is ticked and billed as the clerk bills
    // it, a master with its child load lists. Load list 8004 is still being loaded (its order's
    // item not shipped, "Aguardando lacre"): the desk refuses to bill it.
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    TF_Faturamento *mesa = CreateForm<TF_Faturamento>(Application);
    showAndActivate(mesa);
    mesa->cbPendentes->SetChecked(true);
    mesa->cbAptosFaturar->SetChecked(true);
    mesa->cbFaturados->SetChecked(false);
    mesa->cbAutorizados->SetChecked(false);
    click(QStringLiteral("B_Localiza"), mesa);
    QStringList romaneios, pendentes;
    for (mesa->Q_Romaneio->First(); !mesa->Q_Romaneio->Eof(); mesa->Q_Romaneio->Next()) {
        const QString r = mesa->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        (mesa->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString() == QLatin1String("A") ? romaneios : pendentes) << r;
    }
    romaneios.sort();
    pendentes.sort();
    EXPECT_EQ(romaneios, (QStringList{QStringLiteral("8001"), QStringLiteral("8002"), QStringLiteral("8005")}));
    EXPECT_TRUE(pendentes.contains(QStringLiteral("8004"))) << pendentes.join(QLatin1Char(',')).toStdString();
    const auto marca = [&](const QString &romaneio) {
        ASSERT_TRUE(mesa->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio.toLongLong())) << romaneio.toStdString();
        mesa->Q_Romaneio->Edit();
        mesa->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(1);
        mesa->Q_Romaneio->Post();
    };
    marca(QStringLiteral("8004"));
    dialogs.expectMessage(QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."));
    click(QStringLiteral("b_faturar"), mesa);
    mesa->SelecionaTodos(0);
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 8004").toInt(), 0);
    for (const QString &romaneio : romaneios) {
        SCOPED_TRACE(romaneio.toStdString());
        marca(romaneio);
        dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
        click(QStringLiteral("b_faturar"), mesa);
        dialogs.verify();
        // The master and each child load list: every approved order has its invoice.
        EXPECT_EQ(S(QStringLiteral("SELECT count(*) FROM erp_ven.pedido p JOIN erp_ven.romaneio r USING (sequencial_romaneio)"
                                   " WHERE %1 IN (r.sequencial_romaneio, r.sequencial_romaneio_mestre)"
                                   "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido)")
                        .arg(romaneio))
                      .toInt(),
                  0);
    }
    mesa->Free();

    // The stand-alone invoice of the NF-e company, closed in its editor.
    const QStringList avulsas =
        S("SELECT string_agg(n.sequencial_nota_saida::text, ',' ORDER BY n.sequencial_nota_saida) FROM erp_mat.nota_saida n"
          " JOIN erp_ven.parametros pa ON pa.codigo_empresa = n.codigo_empresa AND pa.utiliza_nfe = 1"
          " JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
          " WHERE n.origem = 'M' AND n.situacao IS NULL AND coalesce(c.nota_servico_eletronica, 0) = 0"
          "   AND EXISTS (SELECT 1 FROM erp_mat.item_nota_servico i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)")
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    EXPECT_EQ(avulsas, QStringList{QStringLiteral("82005")});
    TF_Nota_Avulsa *lista = CreateForm<TF_Nota_Avulsa>(Application);
    lista->DoCreate();
    for (TCheckBox *c : {lista->CkbAbertas, lista->CkbDivergentes, lista->CkbEmEmissao, lista->CkbEmitidas})
        c->SetChecked(true);
    lista->FormShow(lista);
    lista->B_LocalizaClick(lista);
    for (const QString &avulsa : avulsas) {
        SCOPED_TRACE(avulsa.toStdString());
        ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), avulsa.toLongLong()))
            << lista->Q_Nota_Saida.Active() << " " << lista->Q_Nota_Saida.RecordCount();
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
            ASSERT_EQ(e.b_conferir_nota->Caption(), QStringLiteral("Fec&har"));
            dialogs.expectMessage(QStringLiteral("Nota fechada."));
            e.b_conferir_notaClick(e.b_conferir_nota);
            if (e.ModalResult() == mrNone)
                e.Close();
        });
        lista->Detalhe->AlteraRegistro(&lista->Q_Nota_Saida);
        EXPECT_EQ(S("SELECT coalesce(situacao, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = " + avulsa).toString(),
                  QStringLiteral("G"));
    }
    lista->Free();

    // Every document in typing of those invoices, written as the console writes it.
    const QString documentos =
        QStringLiteral(
            "SELECT f.id_nota_fiscal, CASE WHEN n.origem = 'F' THEN 'pedido ' || n.sequencial_pedido ELSE 'avulsa ' || n.nota_saida END"
            "  FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal"
            "  LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio"
            " WHERE (n.origem = 'F' AND coalesce(r.sequencial_romaneio_mestre, r.sequencial_romaneio) IN (%1))"
            "    OR n.sequencial_nota_saida IN (%2) ORDER BY 2")
            .arg(romaneios.join(QLatin1Char(',')), avulsas.join(QLatin1Char(',')));
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(documentos));
    QStringList vistos;
    while (q.next()) {
        const QString nome = q.value(1).toString();
        SCOPED_TRACE(nome.toStdString());
        vistos << nome;
        edoc::TNFe nfe;
        nfe.id_nota = q.value(0).toInt();
        if (const std::optional<QString> recusa = EscreveTX2(nfe)) {
            ADD_FAILURE() << "the console refuses the document: " << recusa->toStdString();
            continue;
        }
        edoc::teste::ConfereEsquema(nfe.NFe, edoc::teste::TLeiaute::NFe400);
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VICMS_W04")), icms.value(nome, QStringLiteral("?")));
        // The 12 boxes of order item 800111 are sold by weight: 214.350 kg at 24.90 a kilogram,
        // the boxes counted in the volumes.
        if (nome == QLatin1String("pedido 80011")) {
            EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("UCOM_I09")), QStringLiteral("KG"));
            EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("QCOM_I10")), QStringLiteral("214.3500"));
            EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("UTRIB_I13")), QStringLiteral("KG"));
            EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("QVOL_X27")), QStringLiteral("12"));
        }
        // No item is declared untaxed: every one is CST 00 at its state's rate.
        for (const QString &l : nfe.NFe) {
            if (l.startsWith(QLatin1String("CST_N12="), Qt::CaseInsensitive)) {
                EXPECT_EQ(l.mid(8), QStringLiteral("00"));
            }
        }
    }
    EXPECT_EQ(vistos, QStringList(icms.keys())) << "every billed or closed invoice has its NF-e, and no other";
}

// The own incoming invoices of the demo (those of a category the company issues itself): the entry
// NF-e "Imprimir" of the incoming list builds, written as the console writes it, judged by the
// same schema and rules, with the ICMS of its items worked by hand.
TEST_F(NFeDemoEsquemaTest, EveryDemoOwnIncomingInvoiceBecomesAValidEntryNFe)
{
    erp::test::carregaDemoUmaVez();
    // Cattle entry 7801: 18 steers with the ICMS deferred (51) and 4 cows at the 12 % typed on
    // the item: 4 x 3,850.50 = 15,402.00 -> 1,848.24.
    // Cattle entry 7802 (species items and a description line), bought in Santa Catarina: 12 %
    // between states of the South (Senate Resolution 22/1989) on 20 x 4,980.00 + 10 x 3,600.00
    // + 2 x 6,250.00 = 148,100.00 -> 17,772.00.
    const QMap<QString, QString> icms = {{QStringLiteral("entrada 7801"), QStringLiteral("1848.24")},
                                         {QStringLiteral("entrada 7802"), QStringLiteral("17772.00")}};
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT n.sequencial_nota_entrada, 'entrada ' || n.nota_entrada, n.codigo_fornecedor FROM erp_mat.nota_entrada n"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
        "  JOIN erp_ven.parametros pa ON pa.codigo_empresa = n.codigo_empresa AND pa.utiliza_nfe = 1"
        " WHERE c.imprime_nota_devolucao = 1 AND coalesce(n.situacao, ' ') <> 'C' ORDER BY 2")));
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    TF_Nota_Entrada_Novo *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    QStringList vistos;
    while (q.next()) {
        const QString nome = q.value(1).toString();
        SCOPED_TRACE(nome.toStdString());
        vistos << nome;
        // "Imprimir" of the incoming list: the print dialog (the producer, registered as a client,
        // typed as the client the billing method asks for) and the entry NF-e it builds. In
        // homologation the list then prints the invoice's own layout too, which the demo does not
        // configure: it says so.
        lista->AbreNota(q.value(0).toLongLong());
        ASSERT_FALSE(lista->Q_Nota_Entrada.IsEmpty());
        dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
            d.CodigoCliente->SetText(q.value(2).toString());
            click(QStringLiteral("B_OK"), &d);
        });
        dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão da nota!")).withType(mtError);
        click(QStringLiteral("b_imprime_nota"), lista);
        dialogs.verify();
        edoc::TNFe nfe;
        nfe.id_nota = Local(QStringLiteral("SELECT id_nota_fiscal FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                                .arg(q.value(0).toLongLong()))
                          .toInt();
        ASSERT_GT(nfe.id_nota, 0);
        // 7801 has items of its own ('ES'); 7802 only cattle items of both kinds, species and a
        // description line: its document is the whole cattle entry ('FE').
        EXPECT_EQ(Local(QStringLiteral("SELECT origem FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(nfe.id_nota)).toString(),
                  nome == QLatin1String("entrada 7802") ? QStringLiteral("FE") : QStringLiteral("ES"));
        if (const std::optional<QString> recusa = EscreveTX2(nfe)) {
            ADD_FAILURE() << "the console refuses the document: " << recusa->toStdString();
            continue;
        }
        edoc::teste::ConfereEsquema(nfe.NFe, edoc::teste::TLeiaute::NFe400);
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("TPNF_B11")), QStringLiteral("0"));
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VICMS_W04")), icms.value(nome, QStringLiteral("?")));
    }
    lista->Free();  // with its editor
    EXPECT_EQ(vistos, QStringList(icms.keys()));
}

// The registrations of the issuers (of the NF-e and of the point of sale), clients, carriers,
// suppliers and rural producers of the demo, each by its own state's rule (SINTEGRA); the companies the demo sells to carry theirs,
// and one consumer of another state, without registration, is the interstate sale to a non-payer.
TEST_F(NFeDemoEsquemaTest, EveryDemoStateRegistrationPassesItsStatesRule)
{
    erp::test::carregaDemoUmaVez();
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT 'empresa ' || codigo_empresa, uf, inscricao_estadual FROM erp_fis.empresa"
        " UNION ALL SELECT 'empresa do PDV ' || codigo_empresa, uf, inscricao_estadual FROM erp_pdv.empresa"
        " UNION ALL SELECT 'cliente ' || codigo_cliente, uf, inscricao_estadual FROM erp_fin.cliente"
        " UNION ALL SELECT 'transportadora ' || sequencial_transportadora, uf, inscricao_estadual FROM erp_ven.transportadora"
        " UNION ALL SELECT 'fornecedor ' || codigo_fornecedor, uf, inscricao_estadual FROM erp_mat.fornecedor"
        " UNION ALL SELECT 'produtor ' || r.id_propriedade, e.uf, r.inscricao_produtor FROM erp_pec.propriedade_rural r"
        "   JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade")));
    int vistas = 0;
    while (q.next()) {
        const QString ie = q.value(2).toString().trimmed();
        if (ie.isEmpty() || ie.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
            continue;
        ++vistas;
        EXPECT_TRUE(edoc::regras::InscricaoEstadualValida(q.value(1).toString(), ie))
            << q.value(0).toString().toStdString() << " " << q.value(1).toString().toStdString() << " " << ie.toStdString();
    }
    EXPECT_GT(vistas, 10);
    // The supermarket of São Paulo, the three shops of the Porto Alegre food chain and the butcher
    // of Belo Horizonte pay ICMS.
    EXPECT_EQ(S("SELECT string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente) FROM erp_fin.cliente"
                " WHERE codigo_cliente BETWEEN 6201 AND 6205 AND inscricao_estadual IS NOT NULL").toString(),
              QStringLiteral("6201,6202,6203,6204,6205"));
    // No client is the issuer itself (the butcher of Chapecó of the pre-printed forms, the
    // receivables' butcher, the boletos' meat shop and the returns' steakhouse have their own CNPJ).
    EXPECT_EQ(S("SELECT string_agg(c.codigo_cliente::text, ',') FROM erp_fin.cliente c JOIN erp_fis.empresa e"
                " ON e.cnpj = regexp_replace(c.cgc, '[^0-9]', '', 'g')").toString(),
              QString());
    // The consumer of Santa Catarina, without registration, is the one interstate non-payer.
    EXPECT_EQ(S("SELECT string_agg(DISTINCT codigo_cliente::text, ',') FROM erp_nfe.nota_fiscal"
                " WHERE codigo_empresa = 1 AND dest_uf <> 'RS' AND dest_ind_ie = 9").toString(),
              QStringLiteral("8062"));
}

}  // namespace
