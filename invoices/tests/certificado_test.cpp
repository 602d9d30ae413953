// The sanitary certificate and transit-guide print set-up against the database: opened from the
// document console for each chosen document's own invoice, the page set up for the configured
// layout, the report rows the layout reads, the refusals, the configured name resolved only in
// the library's export table, and the footer routines the layouts call.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "ExtCtrls.h"
#include "PrintOutput.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"
#include "U_Exportacoes.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QSettings>

#include <functional>

using namespace erp::test;
using TDialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace {

// What the test layout saw when the dialog called it.
struct Chamada {
    bool jobAberto = false;
    int linhas = 0, colunas = 0;
    TLPP lpp = TLPP::Seis;
    TFonteTamanho fonte = TFonteTamanho::S10cpp;
    int comestivel = -1;
    bool porProdutoSif = false;   // the report grouped by product and SIF
    QStringList linhasRelatorio;  // DESCRICAO|NATUREZA_VOLUME|QUANTIDADE|PESO|NOTAS|CONSIGNATARIO|DESTINO
};
std::vector<Chamada> Chamadas;
std::function<void(TDialogo &)> Rodape;  // footer the layout prints after its body

void LeiauteTeste(TDialogo **form)
{
    TDialogo &f = **form;
    Chamada c;
    c.jobAberto = f.RDprint1.Aberto();
    c.linhas = f.RDprint1.TamanhoQteLinhas;
    c.colunas = f.RDprint1.TamanhoQteColunas;
    c.lpp = f.RDprint1.TamanhoQteLPP;
    c.fonte = f.RDprint1.FonteTamanhoPadrao;
    c.comestivel = f.layout_comestivel;
    c.porProdutoSif = f.Q_Relatorio.FindField(QStringLiteral("CODIGO_PRODUTO_SIF")) != nullptr;
    auto S = [&](const char *n) { return f.Q_Relatorio.FieldByName(QString::fromLatin1(n))->AsString(); };
    for (f.Q_Relatorio.First(); !f.Q_Relatorio.Eof(); f.Q_Relatorio.Next())
        c.linhasRelatorio << QStringList{S("DESCRICAO"), S("NATUREZA_VOLUME"), S("QUANTIDADE"), S("PESO"), S("NOTAS"),
                                         S("CONSIGNATARIO"), S("DESTINO")}
                                 .join(QLatin1Char('|'));
    Chamadas.push_back(c);
    f.Q_Relatorio.First();
    f.RDprint1.Imp(1, 1, QStringLiteral("CORPO"));
    if (Rodape)
        Rodape(f);
}

}  // namespace

ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_impressao_guia_transito_tervosa, LeiauteTeste)
ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_impressao_guia_transito_halvento, LeiauteTeste)
ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_impressao_guia_transito_escarvel_alimentos, LeiauteTeste)
ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_impressao_certificado_sanitario_nestorra, LeiauteTeste)
ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_impressao_certificado_sanitario_teste, LeiauteTeste)

namespace {

const erp::shell::TExportacao kLeiautes[] = {
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_impressao_guia_transito_tervosa, LeiauteTeste)
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_impressao_guia_transito_halvento, LeiauteTeste)
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_impressao_guia_transito_escarvel_alimentos, LeiauteTeste)
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_impressao_certificado_sanitario_nestorra, LeiauteTeste)
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_impressao_certificado_sanitario_teste, LeiauteTeste){}};

class Certificado : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_saida, erp_mat.item_nota_servico, erp_ven.produto, erp_ven.parametros, erp_fin.cliente, "
              "erp_nfe.nota_fiscal, erp_fis.empresa, erp.config_erp CASCADE");
        Local("INSERT INTO erp.config_erp (moeda_nacional, calculo_faturamento) VALUES (1, 'METODO_A')");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, sif) VALUES "
              "(1, 'Frigorífico Imbrosa Ltda', 'Imbrosa', 'Cuiabá', 'MT', 'Rod. BR 364, km 5', '1234'), "
              "(2, 'Frigorífico Norte Ltda', 'Norte', 'Sinop', 'MT', 'Av. Norte, 1', '4321')");
        Local("INSERT INTO erp_ven.parametros (codigo_empresa, serie_certificado, graus_certificado, vias_certificado, "
              "informar_numero_sif) VALUES (1, 'B', -18, 2, 1)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero) VALUES "
              "(7, 'Açougue Central', 'Chapecó', 'SC', 'Rua A', '10'), (8, 'Mercado Sul', 'Lages', 'SC', 'Rua B', '2')");
        Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_certificado, especie_volume, "
              "comestivel) VALUES (1, '10', 'Picanha', 'CARNE BOVINA RESFRIADA', 'CX', 1), (2, '20', 'Sebo', NULL, 'SC', NULL)");
        // 9001 issued (two lines of product 10, one of 20, a service line); 9002 not issued yet;
        // 9003 issued, of another client and company.
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
              "codigo_cliente, data_emissao, situacao, id_nota_fiscal) VALUES "
              "(9001, 'M', 1, 101, 'NFe', '1', 7, DATE '2026-12-18', 'I', 5001), "
              "(9002, 'M', 1, 102, 'NFe', '1', 7, DATE '2026-12-18', NULL, NULL), "
              "(9003, 'M', 2, 103, 'NFe', '1', 8, DATE '2026-12-17', 'I', 5003)");
        Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, "
              "descricao, codigo_unidade_medida, quantidade, peso) VALUES "
              "(1, 9001, 'P', 10, 'PICANHA', 'KG', 5, 100.5), (2, 9001, 'P', 10, 'PICANHA', 'KG', 3, 60.25), "
              "(3, 9001, 'P', 20, 'SEBO BOVINO', 'KG', 1, 20), (4, 9001, 'S', NULL, 'FRETE', 'UN', 1, 0), "
              "(5, 9002, 'P', 10, 'PICANHA', 'KG', 2, 40), (6, 9003, 'P', 20, 'SEBO BOVINO', 'KG', 4, 80)");
        Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, especie, situacao, forma_emissao, "
              "codigo_empresa) VALUES (5001, 101, '1', 'NFe', 'A', 1, 1), (5003, 103, '1', 'NFe', 'A', 1, 2)");
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        Chamadas.clear();
        Rodape = nullptr;
    }
    void TearDown() override
    {
        Rodape = nullptr;
        if (F_eDoc)
            F_eDoc->Free();
        UiDataBaseTest::TearDown();
    }
    void Configura(const char *guia, const char *certificado)
    {
        Local(QStringLiteral("UPDATE erp.config_erp SET imprime_guia_transito = %1, imprime_certificado_inspecao = %2")
                  .arg(guia ? QStringLiteral("'%1'").arg(QString::fromLatin1(guia)) : QStringLiteral("NULL"),
                       certificado ? QStringLiteral("'%1'").arg(QString::fromLatin1(certificado)) : QStringLiteral("NULL")));
    }
    // The console as it stands with invoice `nota` chosen on its NF-e tab (not shown: the button
    // works on its selection).
    TF_eDoc &Console(qint64 nota)
    {
        F_eDoc = CreateForm<TF_eDoc>(Application);
        F_eDoc->PageControl1->SetActivePage(F_eDoc->TabSheetNFe);
        F_eDoc->Q_NFe->Close();
        F_eDoc->Q_NFe->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(nota);
        F_eDoc->Q_NFe->Open();
        return *F_eDoc;
    }
    // A dialog for the console's chosen document, driven by `passo` while it shows.
    void Dialogo(qint64 nota, const std::function<void(TDialogo &)> &passo)
    {
        TF_eDoc &console = Console(nota);
        nota_avulsa::InstalaCertificadoInspecao();
        dialogs.expectModal<TDialogo>([&](TDialogo &d) {
            d.RDprint1.DefinirSaida(saida);
            passo(d);
            click(QStringLiteral("B_Sair"), &d);
        });
        console.BtnCertificados->OnClick(console.BtnCertificados);
    }
    void Imprime(TDialogo &d, int tipo)
    {
        d.rgTipoDocumento->SetItemIndex(tipo);
        click(QStringLiteral("B_Imprime"), &d);
    }
    std::shared_ptr<erp::print::RecordingOutput> saida = std::make_shared<erp::print::RecordingOutput>();
};

// The road: the console's "Certificados" opens the dialog on the chosen document's own invoice
// and company (series, temperature, copies and SIF from that company's parameters); the layout
// gets the rows of that invoice only, grouped by description with the certificate description
// of the product, the product's volume species (the item's unit without a product) and the sums.
TEST_F(Certificado, ConsoleOpensTheDialogOnTheChosenDocumentsInvoice)
{
    Configura("ex_impressao_guia_transito_halvento", "ex_impressao_certificado_sanitario_nestorra");
    Dialogo(5001, [&](TDialogo &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
        EXPECT_EQ(d.SequencialNotaSaida, 9001);
        EXPECT_EQ(d.edSerie->Text(), QStringLiteral("B"));
        EXPECT_EQ(d.edGrau1->Text(), QStringLiteral("-18"));
        EXPECT_EQ(d.edGrau2->Text(), QStringLiteral("GRAUS"));
        EXPECT_EQ(d.edVias->Value(), 2);
        EXPECT_TRUE(d.EdtSif->isVisibleTo(&d));
        EXPECT_EQ(d.EdtSif->Text(), QStringLiteral("1234"));
        EXPECT_EQ(d.rgTipoDocumento->ItemIndex(), -1);
        Imprime(d, 1);
    });
    ASSERT_EQ(Chamadas.size(), 1u);
    EXPECT_TRUE(Chamadas[0].jobAberto);
    EXPECT_EQ(Chamadas[0].linhasRelatorio,
              (QStringList{"CARNE BOVINA RESFRIADA|CX|8|160,75|101|Açougue Central|Chapecó - SC",
                           "FRETE|UN|1|0|101|Açougue Central|Chapecó - SC",
                           "SEBO BOVINO|SC|1|20|101|Açougue Central|Chapecó - SC"}));
    ASSERT_EQ(saida->jobs().size(), 1u) << "the job opened for the layout is closed and printed";

    // Company 2 has no parameters: the defaults, and no SIF field.
    Chamadas.clear();
    F_eDoc->Free();
    Dialogo(5003, [&](TDialogo &d) {
        EXPECT_EQ(d.SequencialNotaSaida, 9003);
        EXPECT_EQ(d.edSerie->Text(), QStringLiteral("1"));
        EXPECT_EQ(d.edVias->Value(), 3);
        EXPECT_FALSE(d.EdtSif->isVisibleTo(&d));
        Imprime(d, 0);
    });
    ASSERT_EQ(Chamadas.size(), 1u);
    EXPECT_EQ(Chamadas[0].linhasRelatorio, QStringList{"SEBO BOVINO|SC|4|80|103|Mercado Sul|Lages - SC"});
}

// The page is set up for the configured layout before the job opens; the Tervosa guide makes
// the report group by product and SIF, also for a certificate; an unlisted certificate layout
// takes 44 lines and keeps the rest of the design (142 columns).
TEST_F(Certificado, PageSetUpFollowsTheConfiguredLayout)
{
    struct Caso {
        const char *guia, *certificado;
        int tipo;
        int linhas, colunas;
        TLPP lpp;
        TFonteTamanho fonte;
        bool porProdutoSif;
        int comestivel;
    } casos[] = {
        {"ex_impressao_guia_transito_halvento", nullptr, 0, 64, 160, TLPP::Oito, TFonteTamanho::S17cpp, false, 0},
        {"ex_impressao_guia_transito_tervosa", nullptr, 0, 44, 136, TLPP::Seis, TFonteTamanho::S20cpp, true, 0},
        {"ex_impressao_guia_transito_escarvel_alimentos", nullptr, 0, 44, 136, TLPP::Seis, TFonteTamanho::S17cpp, false, 1},
        {nullptr, "ex_impressao_certificado_sanitario_nestorra", 1, 57, 155, TLPP::Oito, TFonteTamanho::S20cpp, false, 0},
        {"ex_impressao_guia_transito_tervosa", "ex_impressao_certificado_sanitario_teste", 1, 44, 142, TLPP::Seis,
         TFonteTamanho::S17cpp, true, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guia ? c.guia : c.certificado);
        Configura(c.guia, c.certificado);
        Chamadas.clear();
        if (F_eDoc)
            F_eDoc->Free();
        Dialogo(5001, [&](TDialogo &d) { Imprime(d, c.tipo); });
        ASSERT_EQ(Chamadas.size(), 1u);
        EXPECT_EQ(Chamadas[0].linhas, c.linhas);
        EXPECT_EQ(Chamadas[0].colunas, c.colunas);
        EXPECT_EQ(Chamadas[0].lpp, c.lpp);
        EXPECT_EQ(Chamadas[0].fonte, c.fonte);
        EXPECT_EQ(Chamadas[0].porProdutoSif, c.porProdutoSif);
        EXPECT_EQ(Chamadas[0].comestivel, c.comestivel);
    }
    // The edible flag is the printed invoice's own: company 1's invoice 103 (edible) is another one.
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
          "codigo_cliente, data_emissao, situacao) VALUES (9004, 'M', 1, 103, 'NFe', '1', 7, DATE '2026-12-18', 'I')");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, "
          "descricao, codigo_unidade_medida, quantidade, peso) VALUES (7, 9004, 'P', 10, 'PICANHA', 'KG', 1, 10)");
    Configura("ex_impressao_guia_transito_escarvel_alimentos", nullptr);
    Chamadas.clear();
    F_eDoc->Free();
    Dialogo(5003, [&](TDialogo &d) { Imprime(d, 0); });
    ASSERT_EQ(Chamadas.size(), 1u);
    EXPECT_EQ(Chamadas[0].comestivel, 0);
}

// Refusals: no document type; an invoice not issued (no report row); a layout name not in the
// library's table or empty (the job opened before it is closed, nothing printed); a selection
// the console's own check refuses never opens the dialog.
TEST_F(Certificado, RefusalsPrintNothing)
{
    Configura("  ", "ex_impressao_certificado_sanitario_inexistente");
    Dialogo(5001, [&](TDialogo &d) {
        dialogs.expectMessage(QStringLiteral("Informe o tipo de Documento para imprimir!")).withType(mtInformation);
        click(QStringLiteral("B_Visualiza"), &d);
        dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"))
            .withType(mtError);
        Imprime(d, 1);
        EXPECT_FALSE(d.RDprint1.Aberto());
        dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")).withType(mtError);
        Imprime(d, 0);
        EXPECT_FALSE(d.RDprint1.Aberto());
        d.SequencialNotaSaida = 9002;
        dialogs.expectMessage(QStringLiteral("Não há produtos para imprimir!")).withType(mtError);
        Imprime(d, 1);
    });
    EXPECT_TRUE(Chamadas.empty());
    EXPECT_TRUE(saida->jobs().empty());

    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'E' WHERE id_nota_fiscal = 5001");
    F_eDoc->Free();
    TF_eDoc &console = Console(5001);
    nota_avulsa::InstalaCertificadoInspecao();
    dialogs.expectMessage(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 101")).withType(mtWarning);
    EXPECT_THROW(console.BtnCertificados->OnClick(console.BtnCertificados), EAbort);
}

// The footer routines the layouts call: consignee and destination print as "DIVERSOS" only when
// both differ from the first row's, decided once per print; the cells at their places in both
// billing methods; line breaks inside a text become blanks.
TEST_F(Certificado, FooterRoutines)
{
    Configura(nullptr, "ex_impressao_certificado_sanitario_nestorra");
    struct Caso {
        const char *consignatario, *destino;
        bool diversos;
    } casos[] = {
        {"Açougue Central", "Chapecó - SC", false},
        {"Outro", "Chapecó - SC", false},
        {"Açougue Central", "Outra", false},
        {"Outro", "Outra", true},
    };
    Dialogo(5001, [&](TDialogo &d) {
        d.Q_Relatorio.ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsLargeInt(9001);
        d.Q_Relatorio.Open();
        for (const Caso &c : casos) {
            d.ChecouDiversos = false;
            d.Consignatario_Ini = QString::fromUtf8(c.consignatario);
            d.Destino_Ini = QString::fromUtf8(c.destino);
            d.VerificaDiversos();
            EXPECT_EQ(d.ImprimeDiversos, c.diversos) << c.consignatario << " / " << c.destino;
            EXPECT_EQ(d.Consignatario_Fim, QStringLiteral("Açougue Central"));
        }
        d.ChecouDiversos = false;
        d.Consignatario_Ini = QStringLiteral("Açougue Central");
        d.Destino_Ini = QStringLiteral("Chapecó - SC");
        d.VerificaDiversos();
        d.Consignatario_Ini = QStringLiteral("Outro");
        d.Destino_Ini = QStringLiteral("Outra");
        d.VerificaDiversos();
        EXPECT_FALSE(d.ImprimeDiversos) << "decided once per print";
        d.Q_Relatorio.Close();

        d.edMeioTransporte->SetText(QStringLiteral("CAMINHAO"));
        d.edNumeroLacre->SetText(QStringLiteral("L-77"));
        Rodape = [](TDialogo &f) {
            f.Col = 2;
            f.Total_Peso = 1234.5;
            f.Total_Quantidade = 9;
            f.ImprimeDiversos = false;
            f.Consignatario_Ini = QStringLiteral("Açougue Central");
            f.ImprimeTotaisCertificadoSanitario();
        };
        Imprime(d, 1);
        Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_C'");
        Imprime(d, 1);
        // Kestrado's guide: the plant's inspection number from the settings, the invoice's date.
        QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP")).setValue(QStringLiteral("CertificadoSanitario/SIFKestrado"),
                                                                             QStringLiteral("2451"));
        Rodape = [](TDialogo &f) {
            f.Col = 2;
            f.ImprimeTotaisGuiaTransitoKestrado();
        };
        Imprime(d, 1);
    });
    ASSERT_EQ(saida->jobs().size(), 3u);
    {
        const erp::print::Page &k = saida->jobs()[2].pages.at(0);
        EXPECT_EQ(k.lineText(28).mid(27, 23), QStringLiteral("KESTRADO - S.I.F.: 2451"));
        EXPECT_EQ(k.lineText(35).mid(74, 2), QStringLiteral("18"));
        EXPECT_EQ(k.lineText(35).mid(97, 8), QStringLiteral("Dezembro"));
        EXPECT_EQ(k.lineText(35).mid(122, 4), QStringLiteral("2026"));
        EXPECT_EQ(k.lineText(30).mid(28, 8), QStringLiteral("CAMINHAO"));
    }
    const TDateTime hoje = Date();
    struct Celula {
        int linha, coluna;
        const char *texto;
    };
    auto confere = [&](const erp::print::Page &p, std::initializer_list<Celula> celulas) {
        for (const Celula &c : celulas) {
            const QString t = QString::fromUtf8(c.texto);
            EXPECT_EQ(p.lineText(c.linha).mid(c.coluna - 1, t.size()), t) << c.linha << "," << c.coluna;
        }
    };
    // Not METODO_C: the number, series, weight in 15 and quantity in 10 columns, temperature,
    // the consignee on line 26, transport, destination, seal, copies, the date in normal pitch.
    const erp::print::Page &a = saida->jobs()[0].pages.at(0);
    confere(a, {{23, 34, "101"}, {23, 62, "B"}, {23, 78, "      1.234,500"}, {23, 99, "      9,00"}, {23, 115, "-18 GRAUS"},
                {26, 97, "Açougue Central"}, {27, 35, "IMBROSA"}, {29, 37, "CAMINHAO"}, {29, 98, "Chapecó - SC"},
                {30, 49, "00:00"}, {30, 102, "L-77"}, {31, 89, "02"}});
    EXPECT_EQ(a.lineText(34).mid(95, 2), FormatDateTime(QStringLiteral("dd"), hoje));
    EXPECT_EQ(a.stylesAt(34, 96), TEstilos(TEstilo::normal));
    EXPECT_EQ(a.stylesAt(23, 34), TEstilos(TEstilo::comp17));
    // METODO_C: other places, and the shipping point, sender and shipper printed.
    const erp::print::Page &b = saida->jobs()[1].pages.at(0);
    confere(b, {{23, 26, "101"}, {26, 33, "Cuiabá - MT"}, {26, 97, "Frigorífico Imbrosa Ltda"},
                {28, 99, "Frigorífico Imbrosa Ltda"}, {27, 27, "IMBROSA"}, {27, 101, "Açougue Central"},
                {29, 30, "CAMINHAO"}, {29, 94, "Chapecó - SC"}, {31, 81, "02"}});
    EXPECT_EQ(b.lineText(34).mid(98, MesExtenso(MonthOf(hoje)).size()), MesExtenso(MonthOf(hoje)));

    EXPECT_EQ(TDialogo::RemoveChar(QStringLiteral("CARNE\r\nBOVINA\r\n")), QStringLiteral("CARNE  BOVINA\r\n"));
    // The window is the trimmed length counted from the start of the untrimmed text.
    EXPECT_EQ(TDialogo::RemoveChar(QStringLiteral("  A\nB  ")), QStringLiteral("  A\nB  "));
    EXPECT_EQ(TDialogo::RemoveChar(QStringLiteral("A\nB  ")), QStringLiteral("A B  "));
}

}  // namespace
