// The roads to the forms of billing, electronic documents, freight, integrations.
#include "RotasFormularios.h"

#include "FakeEDocService.h"
#include "HttpClient.h"
#include "TestDatabase.h"
#include "UiTesting.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace rotas {

namespace {

// The document service the console talks to. The demo names one on 127.0.0.1:8089, which no test
// starts: there the console opens offline, its operations off. A road to what the console offers
// only online points company 1 at this local service and, once its form showed, back at the
// demo's service, so that the roads after it find the console as the demo has it.
struct Servico {
    edoc::testing::FakeEDocService *fake = nullptr;
    QVariantList demo;  // port, group, user, password of the demo's parameters
    bool semTls = false;  // whether the installation allowed plain http before (the local service has no TLS)
};
Servico &ServicoLocal()
{
    static Servico s;
    return s;
}
void DefineServico(const QVariantList &v)
{
    QSqlQuery q(erp::test::TestDatabase::instance().open(QStringLiteral("rotas_servico")));
    q.prepare(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = ?, edoc_grupo = ?, edoc_usuario = ?, edoc_senha = ? "
                             "WHERE codigo_empresa = 1"));
    for (const QVariant &x : v)
        q.addBindValue(x);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}
void UsaServicoLocal(erp::test::DialogScript &)
{
    Servico &s = ServicoLocal();
    if (!s.fake)  // lives as long as the process: the console may still ask it something as it closes
        s.fake = new edoc::testing::FakeEDocService(
            erp::test::sql(QStringLiteral("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1")).toString());
    QSqlQuery q(erp::test::TestDatabase::instance().open(QStringLiteral("rotas_servico")));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT edoc_porta, edoc_grupo, edoc_usuario, edoc_senha FROM erp_nfe.parametros "
                                      "WHERE codigo_empresa = 1")) && q.next())
        << q.lastError().text().toStdString();
    s.demo = {q.value(0), q.value(1), q.value(2), q.value(3)};
    s.semTls = erp::net::PermiteHttpSemTls();
    erp::net::DefinePermiteHttpSemTls(true);
    DefineServico({s.fake->port(), QLatin1String(edoc::testing::FakeEDocService::kGrupo),
                   QLatin1String(edoc::testing::FakeEDocService::kUsuario), QLatin1String(edoc::testing::FakeEDocService::kSenha)});
}
// The last step of such a road, in the form it reaches: the demo's service again.
Clique VoltaServicoDemo(const char *janela)
{
    return {janela, nullptr, [](QWidget *) {
                DefineServico(ServicoLocal().demo);
                erp::net::DefinePermiteHttpSemTls(ServicoLocal().semTls);
                return true;
            }};
}

// The billing desk's road to its load lists of today already billed (the desk shows the pending
// ones at first), then one of them ticked or made current.
std::vector<Clique> Desk(std::vector<Clique> depois)
{
    std::vector<Clique> c = {{"TF_Faturamento", "cbFaturados"}, {"TF_Faturamento", "cbAutorizados"}};
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

}  // namespace

Area Faturamento()
{
    Area a;
    // The desk lists its load lists of today; those billed are 8006 (its invoices wait for the
    // console), 8701 (printed invoices, one with its freight bill), 8800 and 8801 (authorised NF-e,
    // for the trip monitoring and the Multi CT-e).
    const auto eDoc = [](int romaneio) {
        return Desk({MarcaLinha("TF_Faturamento", "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", romaneio), {"TF_Faturamento", "b_eDoc"},
                     MarcaLinha("TF_eDoc", "DBTVRomaneio", "SEL", "SEQUENCIAL_ROMANEIO", romaneio)});
    };
    const auto notas = [](int romaneio, qint64 nota) {
        return Desk({ClicaLinha("TF_Faturamento", "cxGrid1", "SEQUENCIAL_ROMANEIO", romaneio), {"TF_Faturamento", "b_NotasFaturadas"},
                     ClicaLinha("TF_Nota_Faturada", "DBGrid1", "SEQUENCIAL_NOTA_SAIDA", nota)});
    };
    const auto mais = [](std::vector<Clique> c, std::initializer_list<Clique> depois) {
        c.insert(c.end(), depois.begin(), depois.end());
        return c;
    };
    // The billed load lists of today of every company (the demo's companies of other branches).
    const std::vector<Clique> todas = {Escolhe("TF_Faturamento", "combo_empresas", QStringLiteral("<Todas>")),
                                       {"TF_Faturamento", "cbFaturados"}, {"TF_Faturamento", "cbAutorizados"}};
    const std::vector<Clique> fatura9922 = {Escolhe("TF_Faturamento", "combo_empresas", QStringLiteral("<Todas>")),
                                            {"TF_Faturamento", "cbAptosFaturar"},
                                            MarcaLinha("TF_Faturamento", "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9922),
                                            {"TF_Faturamento", "b_faturar"}};
    a.rotas = {
        // The card transactions of order 62004, paid by a card's payment link: "Histórico" of its
        // payment panel in the order editor.
        {"TF_HistoricoTransacaoPagamento", "&Vendas", "Digitação de Pedidos",
         {Digita("TF_DigitacaoPedidoTela", "Word_Search", QStringLiteral("62004")), {"TF_DigitacaoPedidoTela", "B_Localiza"},
          Linha("TF_DigitacaoPedidoTela", "grd_Pedido"), {"TF_DigitacaoPedidoTela", "B_Altera"},
          {"TF_DigitacaoPedidoDetalhe", "btnSituacaoPagamento"}}},
        {"TF_Faturamento", "&Faturamento", "Faturamento", {}},
        {"TF_Fretes_CTRC", "&Vendas", "Conhecimentos de Frete (CTRC)", {}},
        {"TF_Fretes_CTRC_Detalhe", "&Vendas", "Conhecimentos de Frete (CTRC)", {{"TF_Fretes_CTRC", "B_Novo"}}},
        // Freight bill 87 carries invoice 87001.
        {"TF_Frete_CTRC_Nota", "&Vendas", "Conhecimentos de Frete (CTRC)",
         {ClicaLinha("TF_Fretes_CTRC", "DBGrid1", "ID_FRETE_CTRC", 87), {"TF_Fretes_CTRC", "B_Altera"}, Aba("TF_Fretes_CTRC_Detalhe", "PageControl1", 2),
          Linha("TF_Fretes_CTRC_Detalhe", "DBGridNotas"), {"TF_Fretes_CTRC_Detalhe", "B_AlteraNota"}}},
        {"TF_eDoc", "&Faturamento", "Faturamento", eDoc(8006)},
        {"TF_eDocObservacao", "&Faturamento", "Faturamento", mais(eDoc(8006), {{"TF_eDoc", "btnObservacoesRomaneio"}})},
        {"TF_eDoc_Impressao_Comprovantes", "&Faturamento", "Faturamento", mais(eDoc(8801), {{"TF_eDoc", "btnComprovante"}})},
        {"TF_IntegracaoMonitoramentoViagens", "&Faturamento", "Faturamento",
         Desk({MarcaLinha("TF_Faturamento", "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 8800), {"TF_Faturamento", "b_Monitoramento"}})},
        {"TF_MultiCTe", "&Faturamento", "Faturamento",
         Desk({MarcaLinha("TF_Faturamento", "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 8801), {"TF_Faturamento", "b_MultiCTe"}})},
        {"TF_Nota_Faturada", "&Faturamento", "Faturamento", notas(8701, 8701)},
        // Invoice 87002 has no freight bill yet.
        {"TF_GerarFrete", "&Faturamento", "Faturamento", mais(notas(8701, 8702), {{"TF_Nota_Faturada", "b_Exportacao_Frete"}})},
        {"TF_Nota_Fiscal_Cancela", "&Faturamento", "Faturamento", mais(notas(8701, 8702), {{"TF_Nota_Faturada", "b_Cancelar"}})},
        // Invoice 1101 is generated, not printed yet.
        {"TF_Faturamento_Nota_Saida", "&Faturamento", "Faturamento", mais(notas(8006, 80061), {{"TF_Nota_Faturada", "b_modifica"}})},
        {"TF_Faturamento_Nota_Saida_Item", "&Faturamento", "Faturamento",
         mais(notas(8006, 80061), {{"TF_Nota_Faturada", "b_modifica"}, {"TF_Faturamento_Nota_Saida", "b_AdicionaItem"}})},
        {"TF_AtualizaObservacaoNota", "&Faturamento", "Faturamento", mais(notas(8006, 80061), {{"TF_Nota_Faturada", "SpeedButton2"}})},
        {"TF_NFe", "&Faturamento", "Faturamento", mais(notas(8006, 80061), {{"TF_Nota_Faturada", "b_imprime_nota"}}),
         [](erp::test::DialogScript &d) { d.expectPrintDialog(false); }},
        // Load list 9920 of the packaging company (another branch of activity), among every company's.
        {"TF_Nota_Faturada_Volumes", "&Faturamento", "Faturamento",
         mais(todas, {ClicaLinha("TF_Faturamento", "cxGrid1", "SEQUENCIAL_ROMANEIO", 9920), {"TF_Faturamento", "b_NotasFaturadas"},
                      ClicaLinha("TF_Nota_Faturada", "DBGrid1", "SEQUENCIAL_NOTA_SAIDA", 99200), {"TF_Nota_Faturada", "b_volumes"}})},
        // Load list 9920's Multi CT-e cargo waits for its carrier at the platform.
        {"TF_MultiCTeMotivoCancelamento", "&Faturamento", "Faturamento",
         mais(todas, {MarcaLinha("TF_Faturamento", "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9920),
                      {"TF_Faturamento", "b_MultiCTe"}, {"TF_MultiCTe", "btnCancelaNFe"}})},
        // Load list 9921 of the farm-supply company: its invoice's prescriptions (no agronomist is
        // chosen, so none is issued).
        {"TF_Receituarios", "&Faturamento", "Faturamento",
         mais(todas, {ClicaLinha("TF_Faturamento", "cxGrid1", "SEQUENCIAL_ROMANEIO", 9921), {"TF_Faturamento", "b_NotasFaturadas"},
                      ClicaLinha("TF_Nota_Faturada", "DBGrid1", "SEQUENCIAL_NOTA_SAIDA", 99210), {"TF_Nota_Faturada", "b_receituario"}})},
        // The console of a company without NF-e prints the document of invoice 99210 on its form.
        {"TF_eDocValidaNumeroNota", "&Faturamento", "Faturamento",
         mais(todas, {MarcaLinha("TF_Faturamento", "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9921), {"TF_Faturamento", "b_eDoc"},
                      MarcaLinha("TF_eDoc", "DBTVRomaneio", "SEL", "SEQUENCIAL_ROMANEIO", 9921), {"TF_eDoc", "btnImprimeNota"}})},
        // Load list 9922 is apt for billing; its order's client is asked at the registry first (the
        // demo's document service does not answer: the billing stops unreleased).
        {"TF_FaturamentoConsultaClienteSefaz", "&Faturamento", "Faturamento", fatura9922},
        // Releasing the load list unconsulted asks for a supervisor's login.
        {"TF_ExpedicaoLogin", "&Faturamento", "Faturamento", fatura9922,
         [](erp::test::DialogScript &d) {
             d.expectMessage(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                                            "para Faturar?"),
                             mrYes);
         }},
        // Load list 8800: its invoice has its freight bill, 9920, printed.
        {"TF_Nota_Faturada_CTRC", "&Faturamento", "Faturamento", mais(notas(8800, 8800), {{"TF_Nota_Faturada", "b_Exportacao_Frete"}})},
        // Bill 9921, pending, is freight between the group's companies whose nature includes the payable
        // title: its print asks for the title's data first.
        {"TF_Fretes_CTRC_Titulo", "&Vendas", "Conhecimentos de Frete (CTRC)",
         {ClicaLinha("TF_Fretes_CTRC", "DBGrid1", "ID_FRETE_CTRC", 9921), {"TF_Fretes_CTRC", "B_Print"}}},
        {"TF_ManifestoCargaDetalhe", "&Vendas", "Conhecimentos de Frete (CTRC)",
         {{"TF_Fretes_CTRC", "cbImpressos"}, ClicaLinha("TF_Fretes_CTRC", "DBGrid1", "ID_FRETE_CTRC", 9920), {"TF_Fretes_CTRC", "SpeedButton1"}}},
        {"TF_eDocCancelamento", "&Faturamento", "Faturamento",
         mais(eDoc(8801), {{"TF_eDoc", "btnCancela"}, VoltaServicoDemo("TF_eDocCancelamento")}),
         [](erp::test::DialogScript &d) {
             UsaServicoLocal(d);
             d.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
         }},
        {"TF_Inutilizacao_eDoc", "&Faturamento", "Faturamento",
         mais(eDoc(8801), {{"TF_eDoc", "btnInutiliza"}, VoltaServicoDemo("TF_Inutilizacao_eDoc")}), UsaServicoLocal},
    };
    a.pendentes = {
        {"TF_CEP",
         "the postal-code search shows only from the registry query's dialog (TF_SEFAZ.ConsultaNovoCNPJ), which "
         "nothing in the system calls; elsewhere it is created hidden"},
        {"TF_DocumentosInconsistentes",
         "opened from the desk's dashboard of invoice states, which the desk shows only when the billing-date control "
         "(ATIVAR_CONTROLE_DT_FATURAMENTO) is on for the session's company as the desk opens; the demo's company 1 has "
         "it off, and switching it on would make every billing of the demo wait for its billing date to be opened"},
        {"TF_ExpedicaoNovoConsultaClienteSefaz",
         "its roads (the billing desk's assembly page, \"Enviar\" of the order list's load-list screen) write new load lists before the client's registration is asked, which the roads after it would then list"},
        {"TF_Faturamento_Mensagem",
         "the invoiced-notes panel's order-value check shows it only for a company of country 55 (no demo company has one) billing an invoice whose titles differ from its value"},
        {"TF_ImprimeDocumento",
         "the console's \"Termo Compromisso\" creates the model printer and runs its model without showing it "
         "(ImprimeDocumentoSemTela); nothing in the system shows the dialog itself"},
        {"TF_Inutilizacao_CTe",
         "opened by the console's \"Inutiliza\" with its CT-e tab active; the console shows that tab only from "
         "gerenciarCTe, which nothing in the system calls"},
        {"TF_ManifestoCarga",
         "the manifest list is created by the freight-bill list's \"&Manifesto\" without being shown: only its New "
         "runs, which opens the manifest editor; no control shows the list itself"},
        {"TF_MensagemNossoNumero",
         "shown when a collection account's our-number range is running out; no demo account is near the end of its range, and one that is would warn on every demo boleto"},
        {"TF_NFe_Msg",
         "shown only by the text-file NF-e emitter; the demo issues its NF-e through the document service"},
        {"TF_Numero_Nota",
         "shown by the invoiced-notes panel's \"&Nota Fiscal\" only where the installation controls its pre-printed "
         "forms (erp.config_erp.controla_formulario above 0); the demo installation does not, and switching it would "
         "change how every invoice layout of the demo numbers its invoices"},
        {"TF_ReimpressaoCartaFrete",
         "opened from the console's trip tab (the freight letter of a trip's CT-e); the console shows that tab only "
         "from gerenciarViagem, which nothing in the system calls"},
        {"TF_SEFAZ",
         "the order list and the client-status checks of a load list use the registry query without showing it "
         "(ConsultaCNPJ); its dialog, ConsultaNovoCNPJ, is called by nothing in the system"},
        {"TF_eDocContingenciaEPEC",
         "opened by \"Transmitir\" of the console's EPEC alert, which shows only at a tick of the EPEC timer (an "
         "interval of whole minutes) while NF-e in EPEC contingency wait for their authorisation: the demo has none, "
         "and a road does not wait minutes"},
        {"TF_eDocImpressaoDocumentos",
         "opened by the console's \"Documentos\" on its CT-e and trip tabs only (the MDF-e tab hides the button); "
         "the console shows those tabs from gerenciarCTe and gerenciarViagem, which nothing in the system calls"},
        {"TF_eDocSetaChaveNFSe",
         "shown only while an NFS-e batch is sent, which would send the demo's service invoice that the stand-alone invoice roads after this area use"},
    };
    return a;
}

}  // namespace rotas
