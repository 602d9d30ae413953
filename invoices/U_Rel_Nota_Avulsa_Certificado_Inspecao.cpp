/*
 * Prints the transit guide or sanitary certificate of one issued invoice through a layout export
 * named in the configuration. FormShow fixes the invoice and its company and fills the fields; a
 * click then runs the report query, sets the page for the configured layout, opens RDprint1 and
 * hands the form to the export. The layout can call back the footer routines, which place query
 * values, typed fields and running totals at fixed rows and columns. The form holds the state both
 * sides share: the query's current row, Col, the totals and the DIVERSOS flags. The page must
 * therefore be set before RDprint1 opens, and the footers need Q_Relatorio open.
 */
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "Handlers.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Texto.h"
#include "U_Exportacoes.h"
#include "U_NumEdit.h"
#include "U_Nota_Avulsa.h"
#include "U_eDoc.h"

#include <QGridLayout>
#include <QSettings>

// A QPointer goes null by itself once the form is deleted, so the variable does not keep a stale
// address after AbreCertificadoInspecao ends.
QPointer<TF_Rel_Nota_Avulsa_Certificado_Inspecao> F_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace {

// One row per product line group of an issued invoice; the first and last consignee, destination
// and invoice number over all rows, "DIVERSOS" where they differ.
const char *const kRelatorio = R"SQL(/*PRG 6005*/
SELECT X.*,
       MIN(X.NOTA_SAIDA) OVER () AS NOTA_INI, MAX(X.NOTA_SAIDA) OVER () AS NOTA_FIM,
       CASE WHEN MIN(X.NOTA_SAIDA) OVER () = MAX(X.NOTA_SAIDA) OVER () THEN MIN(X.NOTA_SAIDA) OVER ()::text
            ELSE MIN(X.NOTA_SAIDA) OVER ()::text || ' a ' || MAX(X.NOTA_SAIDA) OVER ()::text END AS NOTAS,
       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END AS CONSIGNATARIO,
       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END AS DESTINO,
       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI ELSE 'DIVERSOS' END
         AS ENDERECO_DESTINO,
       COUNT(*) OVER () AS QUANTIDADE_TOTAL, SUM(X.PESO) OVER () AS PESO_TOTAL
  FROM (SELECT COALESCE(P.DESCRICAO_CERTIFICADO, I.DESCRICAO) AS DESCRICAO,
               I.CODIGO_UNIDADE_MEDIDA AS VOLUME1, P.ESPECIE_VOLUME AS VOLUME2,
               CASE WHEN P.SEQUENCIAL_PRODUTO IS NULL THEN I.CODIGO_UNIDADE_MEDIDA ELSE P.ESPECIE_VOLUME END
                 AS NATUREZA_VOLUME,
               E.CIDADE || ' - ' || E.UF AS PONTO_EMBARQUE, E.CIDADE, E.ENDERECO AS ENDERECO_ORIGEM,
               COALESCE(E.NOME_FANTASIA, E.RAZAO_SOCIAL) AS ESTABELECIMENTO_ORIGEM, E.SIF,
               E.RAZAO_SOCIAL AS REMETENTE, E.RAZAO_SOCIAL AS EMBARCADOR, COALESCE(N.MARCA, ' ') AS MARCA,
               MIN(C.RAZAO_SOCIAL) AS CONSIGNATARIO_INI, MAX(C.RAZAO_SOCIAL) AS CONSIGNATARIO_FIM,
               MIN(C.CIDADE || ' - ' || C.UF) AS DESTINO_INI, MAX(C.CIDADE || ' - ' || C.UF) AS DESTINO_FIM,
               MIN(C.ENDERECO || ' ' || COALESCE(C.NUMERO, '')) AS ENDERECO_DESTINO_INI,
               MAX(C.ENDERECO || ' ' || COALESCE(C.NUMERO, '')) AS ENDERECO_DESTINO_FIM,
               SUM(I.QUANTIDADE) AS QUANTIDADE, SUM(I.PESO) AS PESO,
               %1 N.NOTA_SAIDA, I.CODIGO_PRODUTO AS PRODUTO
          FROM ERP_MAT.NOTA_SAIDA N
          JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
          JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
          JOIN ERP_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
          LEFT JOIN ERP_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO::text
         WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA AND N.SITUACAO = 'I'
         GROUP BY COALESCE(P.DESCRICAO_CERTIFICADO, I.DESCRICAO), I.CODIGO_UNIDADE_MEDIDA, P.ESPECIE_VOLUME,
                  P.SEQUENCIAL_PRODUTO, E.CIDADE, E.UF, E.ENDERECO, E.NOME_FANTASIA, E.RAZAO_SOCIAL, E.SIF, N.MARCA,
                  %2 N.NOTA_SAIDA, I.CODIGO_PRODUTO) X
 ORDER BY X.DESCRICAO)SQL";

// Builds the two variants of the report. The standard one returns DATA_EMISSAO, the other
// CODIGO_PRODUTO_SIF, for example 123/456 for product 123 of a company with SIF 456. A footer that
// reads one of these columns works with the matching variant alone.
QString TextoRelatorio(bool imbrosa)
{
    // %1 is the extra select column and %2 its GROUP BY expression; they must stay in step, or the
    // database rejects an ungrouped column. Each fragment brings its own trailing comma because
    // N.NOTA_SAIDA follows both placeholders.
    return QString::fromUtf8(kRelatorio)
        .arg(imbrosa ? QStringLiteral("I.CODIGO_PRODUTO::text || '/' || COALESCE(E.SIF, '') AS CODIGO_PRODUTO_SIF,")
                     : QStringLiteral("N.DATA_EMISSAO,"),
             imbrosa ? QStringLiteral("I.CODIGO_PRODUTO::text || '/' || COALESCE(E.SIF, ''),") : QStringLiteral("N.DATA_EMISSAO,"));
}

// Trimmed because the result is compared exactly with layout names and also passed on as the name
// of the export to call; a stray blank would miss both.
QString Configuracao(const char *coluna)
{
    return RetornaConfiguracao(QString::fromLatin1(coluna)).toString().trimmed();
}

// Named constants rather than bare enum values, because ConfiguraPagina takes pointers and these
// need an address.
constexpr TLPP kSeis = TLPP::Seis, kOito = TLPP::Oito;
constexpr TFonteTamanho k17 = TFonteTamanho::S17cpp, k20 = TFonteTamanho::S20cpp;

}  // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QObject *AOwner)
    : TF_Print_Form(AOwner)
{
    SetName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *g = new QGridLayout(painel);
    rgTipoDocumento = new TRadioGroup(painel, QStringLiteral("rgTipoDocumento"), QStringLiteral("Tipo Documento"));
    rgTipoDocumento->Items->Add(QStringLiteral("Guia Trânsito"));
    rgTipoDocumento->Items->Add(QStringLiteral("Certificado Sanitário"));
    rgTipoDocumento->SetColumns(2);
    // Starts with neither document chosen, so the clerk has to decide; B_VisualizaClick refuses to
    // print while the index is below 0.
    rgTipoDocumento->SetItemIndex(-1);
    g->addWidget(rgTipoDocumento, 0, 0, 1, 4);
    int linha = 1;
    // Places a label and its edit side by side on row linha: with coluna 2 the label goes to grid
    // column 2 and the edit to 3. A largura of 0 sets no maximum width. linha is captured by
    // reference, so the ++linha between calls moves the next pair down. The label is returned for
    // callers that need it later.
    auto campo = [&](auto *e, const QString &rotulo, int coluna = 0, int largura = 0) {
        auto *l = new TLabel(painel, QString(), rotulo);
        g->addWidget(l, linha, coluna);
        g->addWidget(e, linha, coluna + 1);
        if (largura)
            e->setMaximumWidth(largura);
        return l;
    };
    edSerie = new TEdit(painel, QStringLiteral("edSerie"));
    campo(edSerie, QStringLiteral("Série"), 0, 80);
    edVias = new TNumEdit(painel, QStringLiteral("edVias"));
    edVias->SetDecimals(0);
    campo(edVias, QStringLiteral("Vias"), 2, 60);
    ++linha;
    edGrau1 = new TEdit(painel, QStringLiteral("edGrau1"));
    campo(edGrau1, QStringLiteral("Graus"), 0, 80);
    edGrau2 = new TEdit(painel, QStringLiteral("edGrau2"));
    edGrau2->SetText(QStringLiteral("GRAUS"));
    g->addWidget(edGrau2, linha, 2, 1, 2);
    ++linha;
    AdrockDateTimeEdit3 = new TEdit(painel, QStringLiteral("AdrockDateTimeEdit3"));
    // The mask takes digits around a fixed colon, and HoraLacre prints the text as it stands. It
    // checks digits, not hours, so 99:99 also fits.
    AdrockDateTimeEdit3->setInputMask(QStringLiteral("99:99"));
    AdrockDateTimeEdit3->SetText(QStringLiteral("00:00"));
    campo(AdrockDateTimeEdit3, QStringLiteral("Hora Lacre"), 0, 80);
    edNumeroLacre = new TEdit(painel, QStringLiteral("edNumeroLacre"));
    campo(edNumeroLacre, QStringLiteral("Número Lacre"), 2, 160);
    ++linha;
    edtEstabelecimentoOrigem = new TEdit(painel, QStringLiteral("edtEstabelecimentoOrigem"));
    edtEstabelecimentoOrigem->SetCharCase(ecUpperCase);
    campo(edtEstabelecimentoOrigem, QStringLiteral("Estabelecimento de Origem"));
    // Added a second time to widen it: campo gave the edit grid column 1, and this makes it span
    // columns 1 to 3. Memo1 is treated the same way below.
    g->addWidget(edtEstabelecimentoOrigem, linha, 1, 1, 3);
    ++linha;
    edMeioTransporte = new TEdit(painel, QStringLiteral("edMeioTransporte"));
    edMeioTransporte->SetCharCase(ecUpperCase);
    campo(edMeioTransporte, QStringLiteral("Meio Transporte"));
    edPlaca = new TEdit(painel, QStringLiteral("edPlaca"));
    edPlaca->SetCharCase(ecUpperCase);
    campo(edPlaca, QStringLiteral("Placa"), 2, 100);
    ++linha;
    EdtSif = new TEdit(painel, QStringLiteral("EdtSif"));
    // The label is kept because FormShow shows or hides it together with the edit.
    LblSIF = campo(EdtSif, QStringLiteral("SIF"), 0, 100);
    LblSIF->setObjectName(QStringLiteral("LblSIF"));
    ++linha;
    Memo1 = new TMemo(painel, QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(80);
    campo(Memo1, QStringLiteral("Observações"));
    g->addWidget(Memo1, linha, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ClientLayout()->addWidget(painel, 1);

    RDprint1.PortaComunicacao = QStringLiteral("LPT1");
    RDprint1.Impressora = TImpressora::Epson;
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.Acentuacao = TAcentuacao::SemAcento;
    RDprint1.CaptionSetup = QStringLiteral("Configuração da Impressora");
    // Starting page of 44 lines by 142 columns. PaginaGuia and PaginaCertificado change it per
    // layout, but a size they leave alone stays in force.
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 142;
    RDprint1.TamanhoQteLPP = TLPP::Seis;
    RDprint1.FonteTamanhoPadrao = TFonteTamanho::S17cpp;  // the forms whose page leaves the pitch as it is

    // Q_RelatorioImbrosa serves as a holder of the second text: B_VisualizaClick copies its SQL
    // into Q_Relatorio, and the cells read Q_Relatorio.
    Q_Relatorio.SQL.SetText(TextoRelatorio(false));
    Q_RelatorioImbrosa.SQL.SetText(TextoRelatorio(true));
    Q_Verifica_Imprime_Dados.SQL.SetText(QStringLiteral(
        "SELECT NVL(IMPRIME_DADOS_CERTIFICADO, 0) AS IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA "
        "FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametro_Impressao.SQL.SetText(QStringLiteral(
        "/*PRG 6005*/ SELECT NVL(SERIE_CERTIFICADO, '1') AS SERIE, NVL(GRAUS_CERTIFICADO, 0) AS GRAUS, "
        "NVL(VIAS_CERTIFICADO, 3) AS VIAS, NVL(INFORMAR_NUMERO_SIF, 0) AS INFORMAR_NUMERO_SIF "
        "FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // Both buttons share one handler, which tells preview from print by comparing Sender with
    // B_Visualiza.
    B_Visualiza->OnClick = Handler(this, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick);
    B_Imprime->OnClick = Handler(this, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(TObject *Sender)
{
    TF_Print_Form::FormShow(Sender);
    // The invoice: the console's chosen document when the console opened the dialog, else the
    // list's current invoice; its own company.
    SequencialNotaSaida = 0;
    // The console's selection wins over the invoice list. The key is reset to 0 just before, so an
    // invoice from an earlier showing cannot remain when neither source has a row.
    if (F_eDoc && F_eDoc->Q_NFeSelecionada->Active() && !F_eDoc->Q_NFeSelecionada->IsEmpty())
        SequencialNotaSaida = F_eDoc->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    if (SequencialNotaSaida == 0 && F_Nota_Avulsa && F_Nota_Avulsa->Q_Nota_Saida.Active()
        && !F_Nota_Avulsa->Q_Nota_Saida.IsEmpty())
        SequencialNotaSaida = F_Nota_Avulsa->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    // The company is looked for in three steps, 0 meaning not yet found: the invoice's own, then
    // the one chosen in the invoice panel, then the session's current company. The parameters and
    // the SIF below are read for the result.
    CodigoEmpresa = 0;
    if (SequencialNotaSaida > 0) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT CODIGO_EMPRESA FROM ERP_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"));
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(SequencialNotaSaida);
        q.Open();
        if (!q.IsEmpty())
            CodigoEmpresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    }
    if (CodigoEmpresa == 0 && F_Nota_Avulsa)
        CodigoEmpresa = F_Nota_Avulsa->EmpresaEscolhida();
    if (CodigoEmpresa == 0)
        CodigoEmpresa = EmpresaAtual().toLongLong();

    // Left open on purpose: ImprimeDados reads this row later, while the footers are being
    // printed. Q_Parametro_Impressao can be closed at the end because its values are copied into
    // the fields.
    Q_Verifica_Imprime_Dados.Close();
    Q_Verifica_Imprime_Dados.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(CodigoEmpresa);
    Q_Verifica_Imprime_Dados.Open();
    Q_Parametro_Impressao.Close();
    Q_Parametro_Impressao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(CodigoEmpresa);
    Q_Parametro_Impressao.Open();
    // Two layers of defaults give the same values: NVL in the query covers empty columns, and this
    // flag covers a company with no parameter row. Either way the fields start with series 1, 0
    // degrees and 3 copies; a change to one layer needs the same change in the other.
    const bool parametros = !Q_Parametro_Impressao.IsEmpty();
    edSerie->SetText(parametros ? Q_Parametro_Impressao.FieldByName(QStringLiteral("SERIE"))->AsString() : QStringLiteral("1"));
    edGrau1->SetText(parametros ? Q_Parametro_Impressao.FieldByName(QStringLiteral("GRAUS"))->AsString() : QStringLiteral("0"));
    edVias->SetValue(parametros ? Q_Parametro_Impressao.FieldByName(QStringLiteral("VIAS"))->AsInteger() : 3);
    const bool sif = parametros && Q_Parametro_Impressao.FieldByName(QStringLiteral("INFORMAR_NUMERO_SIF"))->AsInteger() == 1;
    // Cleared before the lookup because OrigemSif prints this field even while it is hidden;
    // without the reset a number from another company could stay in it.
    EdtSif->SetText(QString());
    if (sif) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT SIF FROM ERP_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"));
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(CodigoEmpresa);
        q.Open();
        if (!q.IsEmpty())
            EdtSif->SetText(q.FieldByName(QStringLiteral("SIF"))->AsString());
    }
    EdtSif->SetVisible(sif);
    LblSIF->SetVisible(sif);
    Q_Parametro_Impressao.Close();
}

// Changes just the settings it is given: a count of 0 or a null pointer keeps what RDprint1
// already has. ConfiguraPagina(48, 136, nullptr, nullptr), for instance, sets the size and leaves
// line spacing and pitch as they are.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ConfiguraPagina(int linhas, int colunas, const TLPP *lpp,
                                                              const TFonteTamanho *fonte)
{
    if (linhas > 0)
        RDprint1.TamanhoQteLinhas = linhas;
    if (colunas > 0)
        RDprint1.TamanhoQteColunas = colunas;
    if (lpp)
        RDprint1.TamanhoQteLPP = *lpp;
    if (fonte)
        RDprint1.FonteTamanhoPadrao = *fonte;
}

// Chooses the page for a transit guide from the configured export name. The match is exact and
// case sensitive, and an unlisted name keeps the 44 by 136 set first. A new layout with another
// form size needs its own branch here.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::PaginaGuia(const QString &l)
{
    // True when the layout name equals one of the listed names, which lets layouts with the same
    // form share a branch.
    auto e = [&](std::initializer_list<const char *> nomes) {
        for (const char *n : nomes)
            if (l == QLatin1String(n))
                return true;
        return false;
    };
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    if (e({"ex_impressao_guia_transito_nestorra", "ex_ImpressaoGuiaTransitoNestorraTervosa",
           "ex_impressao_guia_transito_nestorra_sorbeta"}))
        ConfiguraPagina(57, 155, &kOito, &k20);
    else if (e({"ex_impressao_guia_transito_tervosa"}))
        ConfiguraPagina(44, 136, &kSeis, &k20);
    else if (e({"ex_impressao_guia_transito_halvento"}))
        ConfiguraPagina(64, 160, &kOito, &k17);
    else if (e({"ex_impressao_guia_transito_kestrado"}))
        ConfiguraPagina(51, 136, &kSeis, &k17);
    else if (e({"ex_ImpressaoGuiaTransitoLorvino"}))
        ConfiguraPagina(48, 133, &kSeis, &k17);
    else if (e({"ex_impressao_guia_transito_gorvanta"}))
        ConfiguraPagina(64, 133, &kOito, &k17);
    else if (e({"ex_impressao_guia_transito_imbrosa_jelvira"}))
        ConfiguraPagina(48, 136, nullptr, nullptr);
    else if (e({"ex_impressao_guia_transito_escarvel_alimentos"})) {
        // The page is the same for both kinds of product here; the call is made to store the kind
        // in layout_comestivel. It aborts when no product is found, which happens before RDprint1
        // is opened.
        layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        ConfiguraPagina(44, 136, &kSeis, &k17);
    } else if (e({"ex_impressao_guia_transito_fanterol_beef", "ex_impressao_guia_transito_avulso_fanterolbeef"})) {
        // The set-up this plant's guide was made for (its edible form is the longer one).
        layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        // Any value but 0 counts as edible and takes 63 lines by 140 columns at the closer line
        // spacing; 0 takes 44 by 136.
        if (layout_comestivel != 0)
            ConfiguraPagina(63, 140, &kOito, &k17);
        else
            ConfiguraPagina(44, 136, &kSeis, &k17);
    }
}

// The counterpart of PaginaGuia for certificates, with the same exact match on names. It sets no
// size in advance, so the last branch decides for unlisted names: 44 lines, and columns, spacing
// and pitch unchanged. In a newly opened dialog that means the constructor's 142 columns.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::PaginaCertificado(const QString &l)
{
    auto e = [&](std::initializer_list<const char *> nomes) {
        for (const char *n : nomes)
            if (l == QLatin1String(n))
                return true;
        return false;
    };
    if (e({"ex_impressao_certificado_sanitario_nestorra", "ex_impressao_certificado_sanitario_mirasco",
           "ex_impressao_certificado_sanitario_nestorra_sorbeta", "ex_ImpressaoCertificadoSanitarioNestorraTervosa",
           "ex_impressao_certificado_sanitario_nestorra_pirelto"}))
        ConfiguraPagina(57, 155, &kOito, &k20);
    else if (e({"ex_impressao_certificado_sanitario_halvento"}))
        ConfiguraPagina(64, 160, &kOito, &k17);
    else if (e({"ex_impressao_certificado_sanitario_gorvanta"}))
        ConfiguraPagina(64, 133, &kOito, &k17);
    else if (e({"ex_impressao_certificado_sanitario_escarvel_alimentos"}))
        ConfiguraPagina(48, 136, &kSeis, &k17);
    else if (e({"ex_impressao_certificado_sanitario_fanterol_beef", "ex_impressao_certificado_sanitario_avulso_fanterolbeef"}))
        ConfiguraPagina(44, 136, &kSeis, &k17);
    else if (e({"ex_ImpressaoCertificadoSanitarioLorvino", "ex_impressao_certificado_sanitario_lorvino"}))
        ConfiguraPagina(48, 133, &kSeis, &k17);
    else
        ConfiguraPagina(44, 0, nullptr, nullptr);
}

// Runs one print or preview from start to end. The checks that can stop it, a missing document
// type and an empty report, come before RDprint1 is touched.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(TObject *Sender)
{
    if (rgTipoDocumento->ItemIndex() < 0) {
        MessageDlg(QStringLiteral("Informe o tipo de Documento para imprimir!"), mtInformation, {mbOK});
        return;
    }
    // Read before the document type is looked at, because this guide layout also decides which
    // report text is used, for a certificate as well as for a guide.
    const QString guia = Configuracao("imprime_guia_transito");
    // Swaps the report text once per form; m_trocouRelatorio prevents a repeat on later clicks.
    // From then on Q_Relatorio has CODIGO_PRODUTO_SIF and no longer DATA_EMISSAO.
    if (!m_trocouRelatorio && guia == QLatin1String("ex_impressao_guia_transito_tervosa")) {
        Q_Relatorio.Close();
        Q_Relatorio.SQL.SetText(Q_RelatorioImbrosa.SQL.Text());
        m_trocouRelatorio = true;
    }
    // Closed and reopened on each click, so the print shows the data of this moment and starts
    // from the first row.
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsLargeInt(SequencialNotaSaida);
    Q_Relatorio.Open();
    // The query takes invoices with SITUACAO 'I' that have items, so an invoice in another state,
    // or a key of 0 from FormShow, ends here like one without products.
    if (Q_Relatorio.IsEmpty()) {
        MessageDlg(QStringLiteral("Não há produtos para imprimir!"), mtError, {mbOK});
        Abort();
    }
    RDprint1.OpcoesPreview.Preview = Sender == B_Visualiza;
    // Index 0 is the first item added in the constructor, the transit guide; index 1 falls to the
    // else branch. Reordering the items there would swap the two documents.
    if (rgTipoDocumento->ItemIndex() == 0) {
        RDprint1.TamanhoQteLinhas = 44;
        RDprint1.TamanhoQteColunas = 136;
        PaginaGuia(guia);
        RDprint1.Abrir();
        // Being a local, the guard is destroyed on any way out of the block, including an
        // exception that ExecutaImpressaoGuiaTransito does not catch. The explicit Fechar below
        // belongs to the normal path.
        FecharAoSair fecha(RDprint1);
        ExecutaImpressaoGuiaTransito();
        RDprint1.Fechar();
    } else {
        PaginaCertificado(Configuracao("imprime_certificado_inspecao"));
        RDprint1.Abrir();
        FecharAoSair fecha(RDprint1);
        ExecutaImpressaoCertificado();
        RDprint1.Fechar();
    }
}

// Calls the configured guide layout with this form. A layout that cannot be loaded is reported to
// the clerk and the method returns normally, so the caller still reaches Fechar; other exceptions
// pass through to the caller.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoGuiaTransito()
{
    try {
        // The variable lives until the end of this block, so its address is valid during the call
        // and a layout must not keep it.
        TF_Rel_Nota_Avulsa_Certificado_Inspecao *form = this;  // the layout takes the form variable's address
        erp::shell::ChamaExportacao(Configuracao("imprime_guia_transito"), &form);
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!"), mtError, {mbOK});
    }
}

// Works like ExecutaImpressaoGuiaTransito, with the certificate's own configuration column, the
// same one B_VisualizaClick used to set the page.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoCertificado()
{
    try {
        TF_Rel_Nota_Avulsa_Certificado_Inspecao *form = this;  // the layout takes the form variable's address
        erp::shell::ChamaExportacao(Configuracao("imprime_certificado_inspecao"), &form);
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"), mtError, {mbOK});
    }
}

// ---- public routines for the layouts -----------------------------------------------------------

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos()
{
    // Taken from the query's current row on every call, so the result depends on where the layout
    // has moved the cursor.
    Consignatario_Fim = Rel("CONSIGNATARIO");
    Destino_Fim = Rel("DESTINO");
    // The decision is made on the first call and then kept; later calls refresh the two final
    // values alone. Consignatario_Ini and Destino_Ini must therefore be filled before that first
    // call.
    if (!ChecouDiversos) {
        // Both must differ: consignee A against B with the same destination gives false, and the
        // footers then print the names instead of DIVERSOS.
        ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
        ChecouDiversos = true;
    }
}

QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const QString &Line)
{
    // The length without leading and trailing blanks and control characters.
    int ini = 0, fim = Line.size();
    while (ini < fim && Line.at(ini).unicode() <= 32)
        ++ini;
    while (fim > ini && Line.at(fim - 1).unicode() <= 32)
        --fim;
    const int n = fim - ini;
    QString r = Line;
    for (int i = 0; i < n && i < r.size(); ++i)
        if (r.at(i) == QLatin1Char('\r') || r.at(i) == QLatin1Char('\n'))
            r[i] = QLatin1Char(' ');
    return r;
}

// The products of the invoice printed (by its key: the same number in another company or series
// is another invoice); an edible product makes the invoice edible.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel()
{
    TQuery q;
    // The descending order puts the highest flag first, and the first row is the one returned:
    // products with 1 and 0 give 1, products all at 0 give 0. The inner join on the product table
    // leaves out items without a product record.
    q.SQL.SetText(QStringLiteral(
        "/*PRG#8939*/ SELECT DISTINCT NVL(P.COMESTIVEL, 0) AS COMESTIVEL FROM ERP_MAT.NOTA_SAIDA N "
        "JOIN ERP_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
        "JOIN ERP_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO::text "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N "
        "ORDER BY 1 DESC"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(SequencialNotaSaida);
    q.Open();
    // Also reached when the invoice has items but none of them matches a product record.
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Não há produtos para imprimir!"), mtError, {mbOK});
        Abort();
    }
    return q.FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}

// Reads the plant's inspection number from the application settings of the workstation, not from
// the database. The plant name is appended to "SIF" to form the key, so it must be spelled as in
// the settings; a missing key gives an empty string.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::SifPlanta(const QString &planta)
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    return settings.value(QStringLiteral("CertificadoSanitario/SIF") + planta).toString().trimmed();
}

// All footer cells go through here. Col shifts the whole form sideways to meet the paper: with Col
// at 2, a cell given as column 24 prints at 26, while rows are not shifted. normal selects the
// wider style, used for the city and date line; other cells are condensed.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::Celula(int linha, int coluna, const QString &texto, bool normal)
{
    RDprint1.ImpF(linha, Col + coluna, texto, normal ? TEstilos(TEstilo::normal) : TEstilos(TEstilo::comp17));
}

// Gives a column of the row the cursor is on. NOTAS is computed over all rows and is the same on
// each, while CONSIGNATARIO and DESTINO belong to their row.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::Rel(const char *coluna) const
{
    return Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsString();
}

// Looks the setting up on each call, so the footers read it once into mc, which then chooses
// between two sets of positions.
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::MetodoC() const
{
    return Configuracao("calculo_faturamento") == QLatin1String("METODO_C");
}

// Depends on the query FormShow leaves open; closed, or without a row for the company, it counts
// as no.
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeDados() const
{
    return Q_Verifica_Imprime_Dados.Active() && !Q_Verifica_Imprime_Dados.IsEmpty()
        && Q_Verifica_Imprime_Dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1;
}

// The company cells of the footers follow the console's chosen document; its selection carries
// the document's company, whose city and name are read here.
namespace {
QString DadoEmpresaConsole(const char *coluna)
{
    // Without a console selection the company cells print blank; there is no fallback to
    // CodigoEmpresa.
    if (!F_eDoc || !F_eDoc->Q_NFeSelecionada->Active() || F_eDoc->Q_NFeSelecionada->IsEmpty())
        return {};
    TDataSet *s = F_eDoc->Q_NFeSelecionada;
    // A column already present in the selection is used as it is, even when empty. The query below
    // is the fallback, and since it returns CIDADE and NOME_EMPRESA alone, coluna must be one of
    // these two.
    if (TField *f = s->FindField(QString::fromLatin1(coluna)))
        return f->AsString();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT CIDADE, COALESCE(NOME_FANTASIA, RAZAO_SOCIAL) AS NOME_EMPRESA "
                                 "FROM ERP_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(s->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(coluna))->AsString();
}
}  // namespace

QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::ConsoleCidade() const { return DadoEmpresaConsole("CIDADE"); }
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::ConsoleNomeEmpresa() const { return DadoEmpresaConsole("NOME_EMPRESA"); }

// Formats the running total held in Total_Peso, not the query's PESO_TOTAL, with three decimals;
// Quantidade does the same with two. The totals must be complete before a footer prints them.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::Peso() const
{
    return CompletaEsquerda(FormatFloat(QStringLiteral(",0.000"), Total_Peso), 15);
}
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::Quantidade() const
{
    return CompletaEsquerda(FormatFloat(QStringLiteral(",0.00"), Total_Quantidade), 10);
}
// With the fields untouched and no configured degrees this gives "0 GRAUS".
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::Temperatura() const { return edGrau1->Text() + QLatin1Char(' ') + edGrau2->Text(); }
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::HoraLacre() const { return AdrockDateTimeEdit3->Text(); }
// At least two digits: 3 copies print as 03.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::Vias() const { return FormatFloat(QStringLiteral("00"), edVias->Value()); }
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::CelulaCidade() const
{
    return CompletaEsquerda(Rel("CIDADE"), 24) + QLatin1Char(',');
}
// With dados the typed transport gets the road prefix; the footers pass their ImprimeDados flag
// here.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::Transporte(bool dados) const
{
    return dados ? QStringLiteral("Rodoviário - ") + edMeioTransporte->Text() : edMeioTransporte->Text();
}
// The number comes from the EdtSif field, so the clerk's change is what prints; when the parameter
// does not ask for the SIF the field is hidden and the text ends after "S.I.F".
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::OrigemSif() const
{
    return Rel("ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + EdtSif->Text();
}

namespace {
QString Dia(TDateTime d) { return FormatDateTime(QStringLiteral("dd"), d); }
QString Mes(TDateTime d) { return MesExtenso(MonthOf(d)); }
QString Ano(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy"), d); }
}  // namespace

// Certificate footer for a form with fixed boxes: each number pair is a row and a column on the
// paper. mc chooses between two placements and d adds the console's company cells. Moving a cell
// shifts it against its box, so both values of mc have to be checked.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario()
{
    const bool mc = MetodoC(), d = ImprimeDados();
    const QString inspecao = QStringLiteral("S.I.F. ") + SifPlanta(QStringLiteral("Imbrosa"));
    const TDateTime hoje = Date();
    if (mc) {
        Celula(23, 24, Rel("NOTAS"));
        Celula(23, 44, edSerie->Text());
        Celula(23, 66, Peso());
        Celula(23, 87, Quantidade());
        Celula(23, 103, Temperatura());
        Celula(26, 31, Rel("PONTO_EMBARQUE"));
        Celula(26, 95, Rel("REMETENTE"));
        Celula(28, 97, Rel("EMBARCADOR"));
    } else {
        Celula(23, 32, Rel("NOTAS"));
        Celula(23, 60, edSerie->Text());
        Celula(23, 76, Peso());
        Celula(23, 97, Quantidade());
        Celula(23, 113, Temperatura());
    }
    if (d) {
        Celula(26, 37, ConsoleCidade());
        Celula(26, 103, ConsoleNomeEmpresa());
    }
    Celula(27, mc ? 25 : 33, QStringLiteral("IMBROSA"));
    // DIVERSOS takes precedence over the name. Without it the consignee goes to row 27, column 99
    // with mc and to row 26, column 95 otherwise.
    if (ImprimeDiversos)
        Celula(27, mc ? 89 : 103, QStringLiteral("DIVERSOS"));
    else if (mc)
        Celula(27, 99, Consignatario_Ini);
    else
        Celula(26, 95, Consignatario_Ini);
    if (d) {
        Celula(28, 47, inspecao);
        Celula(28, 103, ConsoleNomeEmpresa());
    }
    // d is tested before mc: column 39 when company data is printed, whatever the method, then 28
    // with mc and 35 without.
    Celula(29, d ? 39 : (mc ? 28 : 35), Transporte(d));
    if (ImprimeDiversos)
        Celula(29, 96, QStringLiteral("DIVERSOS"));
    else
        Celula(29, mc ? 92 : 96, Rel("DESTINO"));
    Celula(30, mc ? 38 : 47, HoraLacre());
    Celula(30, mc ? 89 : 100, edNumeroLacre->Text());
    Celula(31, mc ? 79 : 87, Vias());
    // The date is split over three boxes and is the day of printing, not the invoice's issue date.
    // The true argument selects the normal style.
    Celula(34, mc ? 87 : 94, Dia(hoje), true);
    Celula(34, mc ? 97 : 106, Mes(hoje), true);
    Celula(34, mc ? 122 : 135, Ano(hoje), true);
}

// Guide counterpart of the certificate footer. With mc most cells below row 23 sit one or two rows
// higher than without it, so the two placements differ in rows as well as columns.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoImbrosa()
{
    const bool mc = MetodoC(), d = ImprimeDados();
    const QString inspecao = QStringLiteral("S.I.F. ") + SifPlanta(QStringLiteral("Imbrosa"));
    const TDateTime hoje = Date();
    // Columns of the five cells of row 23 in print order: invoice, series, weight, quantity,
    // temperature. With mc they are 25, 55, 71, 92 and 107.
    const int l23[] = {mc ? 25 : 32, mc ? 55 : 60, mc ? 71 : 76, mc ? 92 : 97, mc ? 107 : 113};
    Celula(23, l23[0], Rel("NOTAS"));
    Celula(23, l23[1], edSerie->Text());
    Celula(23, l23[2], Peso());
    Celula(23, l23[3], Quantidade());
    Celula(23, l23[4], Temperatura());
    if (mc) {
        Celula(24, 31, Rel("PONTO_EMBARQUE"));
        Celula(24, 95, Rel("REMETENTE"));
        Celula(26, 97, Rel("EMBARCADOR"));
        Celula(26, 41, OrigemSif());
    }
    if (d) {
        Celula(26, 37, ConsoleCidade());
        Celula(26, 103, ConsoleNomeEmpresa());
    }
    if (mc)
        Celula(25, 28, QStringLiteral("IMBROSA"));
    else
        Celula(27, 33, QStringLiteral("IMBROSA"));
    Celula(mc ? 25 : 27, mc ? 98 : 103, ImprimeDiversos ? QStringLiteral("DIVERSOS") : Consignatario_Ini);
    if (d) {
        Celula(28, 47, inspecao);
        Celula(28, 103, ConsoleNomeEmpresa());
    }
    if (d)
        Celula(29, 39, Transporte(true));
    else
        Celula(mc ? 27 : 28, mc ? 30 : 35, Transporte(false));
    // DIVERSOS has one position for both methods, while the destination itself goes to row 27 with
    // mc and to row 29 without.
    if (ImprimeDiversos)
        Celula(27, 92, QStringLiteral("DIVERSOS"));
    else if (mc)
        Celula(27, 92, Rel("DESTINO"));
    else
        Celula(29, 96, Rel("DESTINO"));
    if (mc) {
        Celula(28, 40, HoraLacre());
        Celula(28, 96, edNumeroLacre->Text());
        Celula(29, 80, Vias());
        Celula(32, 25, CelulaCidade(), true);
        Celula(32, 77, Dia(hoje), true);
        Celula(32, 95, Mes(hoje), true);
        Celula(32, 126, Ano(hoje), true);
    } else {
        Celula(30, 47, HoraLacre());
        Celula(30, 100, edNumeroLacre->Text());
        Celula(31, 87, Vias());
        Celula(34, 94, Dia(hoje), true);
        Celula(34, 106, Mes(hoje), true);
        Celula(34, 135, Ano(hoje), true);
    }
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoImbrosaJelvira()
{
    const bool mc = MetodoC(), d = ImprimeDados();
    const TDateTime hoje = Date();
    Celula(24, 25, Rel("NOTAS"));
    Celula(24, mc ? 55 : 28, edSerie->Text());
    Celula(24, mc ? 71 : 92, Peso());
    Celula(24, 92, Quantidade());
    Celula(24, 107, Temperatura());
    if (mc) {
        Celula(26, 26, Rel("PONTO_EMBARQUE"));
        Celula(26, 87, Rel("REMETENTE"));
        // Cut to 35 characters so that a long name ends at column 121 at the latest, before any
        // shift by Col.
        Celula(28, 87, Rel("EMBARCADOR").left(35));
        Celula(28, 27, OrigemSif());
    }
    if (d)
        Celula(28, 37, ConsoleCidade());
    Celula(27, 26, QStringLiteral("IMBROSA"));
    if (ImprimeDiversos)
        Celula(27, 90, QStringLiteral("DIVERSOS"));
    else
        Celula(27, 87, Consignatario_Ini);
    if (d)
        Celula(28, 103, ConsoleNomeEmpresa().left(35));
    Celula(29, 26, Transporte(d));
    Celula(29, 87, ImprimeDiversos ? QStringLiteral("DIVERSOS") : Rel("DESTINO"));
    Celula(30, mc ? 30 : 50, HoraLacre());
    Celula(30, 87, edNumeroLacre->Text());
    Celula(31, mc ? 56 : 60, Vias());
    if (mc) {
        Celula(34, 23, CelulaCidade(), true);
        Celula(34, 70, Dia(hoje), true);
        Celula(34, 93, Mes(hoje), true);
        // This placement takes a two-digit year, so 2031 prints as 31; the other branch prints all
        // four digits.
        Celula(34, 117, FormatDateTime(QStringLiteral("yy"), hoje), true);
    } else {
        Celula(34, 75, Dia(hoje), true);
        Celula(34, 95, Mes(hoje), true);
        Celula(34, 120, Ano(hoje), true);
    }
}

// Footer shared by the guide and the certificate of one plant, whose 64-line page puts it on rows
// 38 to 51. It has one placement, so the billing method plays no part, and it prints neither
// weight nor quantity.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::TotaisHalvento()
{
    const bool d = ImprimeDados();
    const TDateTime hoje = Date();
    Celula(38, 25, Rel("NOTAS"));
    Celula(38, 83, edSerie->Text());
    Celula(38, 135, Temperatura());
    Celula(41, 34, Rel("PONTO_EMBARQUE"));
    Celula(41, 101, Rel("REMETENTE"));
    Celula(42, 103, ImprimeDiversos ? QStringLiteral("DIVERSOS") : Consignatario_Ini);
    if (d) {
        Celula(43, 41, QStringLiteral("S.I.F. ") + SifPlanta(QStringLiteral("Halvento")));
        Celula(43, 41, ConsoleNomeEmpresa());
    } else {
        Celula(43, 41, OrigemSif());
    }
    Celula(43, 100, Rel("EMBARCADOR"));
    Celula(44, 33, Transporte(d));
    Celula(44, 98, ImprimeDiversos ? QStringLiteral("DIVERSOS") : Rel("DESTINO"));
    Celula(45, 48, HoraLacre());
    Celula(46, 30, edNumeroLacre->Text());
    Celula(47, 99, Vias());
    Celula(51, 68, CelulaCidade(), true);
    Celula(51, 114, Dia(hoje), true);
    Celula(51, 125, Mes(hoje), true);
    Celula(51, 151, Ano(hoje), true);
}

// Two public names for the same footer, one per document; a change in TotaisHalvento reaches both.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioHalvento() { TotaisHalvento(); }
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoHalvento() { TotaisHalvento(); }

// Guide footer with a single placement, dated by the invoice's issue date instead of the day of
// printing.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoKestrado()
{
    const bool d = ImprimeDados();
    // DATA_EMISSAO exists in the standard report text alone, so this footer cannot be combined
    // with the variant that B_VisualizaClick swaps in.
    const TDateTime emissao = Q_Relatorio.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    Celula(24, 25, Rel("NOTAS"));
    Celula(24, 55, edSerie->Text());
    Celula(24, 71, Peso());
    Celula(24, 89, Quantidade());
    Celula(24, 107, Temperatura());
    Celula(27, 28, Rel("PONTO_EMBARQUE"));
    Celula(27, 88, Rel("REMETENTE"));
    Celula(29, 90, Rel("EMBARCADOR"));
    // A typed establishment replaces the one from the query together with its SIF number; a field
    // holding just blanks counts as empty.
    Celula(29, 36, edtEstabelecimentoOrigem->Text().trimmed().isEmpty() ? OrigemSif() : edtEstabelecimentoOrigem->Text());
    if (d) {
        Celula(29, 37, ConsoleCidade());
        Celula(29, 103, ConsoleNomeEmpresa());
    }
    Celula(28, 26, QStringLiteral("KESTRADO - S.I.F.: ") + SifPlanta(QStringLiteral("Kestrado")));
    Celula(28, 90, ImprimeDiversos ? QStringLiteral("DIVERSOS") : Consignatario_Ini);
    if (d) {
        Celula(29, 47, QStringLiteral("S.I.F. ") + SifPlanta(QStringLiteral("Kestrado")));
        Celula(29, 103, ConsoleNomeEmpresa());
    }
    Celula(30, d ? 39 : 27, Transporte(d));
    Celula(30, 87, ImprimeDiversos ? QStringLiteral("DIVERSOS") : Rel("DESTINO"));
    Celula(31, 38, HoraLacre());
    Celula(31, 89, edNumeroLacre->Text());
    Celula(32, 78, Vias());
    Celula(35, 28, CelulaCidade(), true);
    Celula(35, 73, Dia(emissao), true);
    Celula(35, 96, Mes(emissao), true);
    Celula(35, 121, Ano(emissao), true);
}

namespace nota_avulsa {

// Creates the dialog, shows it modally and deletes it on both ways out, so each opening starts
// with new fields and the standard report text. An exception from ShowModal is passed on after the
// delete.
void AbreCertificadoInspecao()
{
    F_Rel_Nota_Avulsa_Certificado_Inspecao = CreateForm<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(Application);
    TF_Rel_Nota_Avulsa_Certificado_Inspecao *d = F_Rel_Nota_Avulsa_Certificado_Inspecao;
    try {
        d->ShowModal();
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
}

// Hands the opening function to the console, which can then open this dialog through the pointer;
// no form is created at this point.
void InstalaCertificadoInspecao() { edoc::DefineCertificados(&AbreCertificadoInspecao); }

}  // namespace nota_avulsa
