#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao ("Parâmetros de Impressão do Certificado / Guia"): prints
// the sanitary inspection certificate or the animal transit guide of an issued stand-alone invoice
// on the customer's continuous form. The dialog gathers what the form needs (series, temperature,
// copies, seal, transport, origin establishment, observations), sets the page up for the
// configured layout, opens the print job and hands itself to the layout, an export of this library
// named by imprime_certificado_inspecao or imprime_guia_transito; the layout prints the body and
// may call the footer routines below. A layout export takes the address of a variable holding
// the form: void Layout(TF_Rel_Nota_Avulsa_Certificado_Inspecao **).
//
// The invoice printed is the one of the document chosen in the electronic-document console when
// the console opened the dialog (each chosen document prints its own invoice), else the current
// invoice of the stand-alone invoice list.
#include "C_Print_Form.h"
#include "TQuery.h"
#include "TRDprint.h"

#include <QPointer>

class TEdit;
class TLabel;
class TMemo;
class TNumEdit;
class TRadioGroup;

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(QObject *AOwner);

    TRadioGroup *rgTipoDocumento;        // 0 "Guia Trânsito", 1 "Certificado Sanitário"
    TEdit *edSerie, *edGrau1, *edGrau2;  // series; temperature and its unit ("GRAUS")
    TNumEdit *edVias;                    // copies
    TEdit *AdrockDateTimeEdit3;          // seal time, hh:mm
    TEdit *edNumeroLacre, *edtEstabelecimentoOrigem, *edMeioTransporte, *edPlaca;
    TMemo *Memo1;                        // observations
    TLabel *LblSIF;
    TEdit *EdtSif;                       // the company's SIF, shown when the parameters ask for it
    TRDprint RDprint1;

    // Report rows of the invoice (parameter NOTA_SAIDA); the Tervosa guide configuration groups by
    // product and SIF instead (Q_RelatorioImbrosa's text).
    TQuery Q_Relatorio, Q_RelatorioImbrosa;
    TQuery Q_Verifica_Imprime_Dados;     // IMPRIME_DADOS_CERTIFICADO of the company
    TQuery Q_Parametro_Impressao;        // SERIE, GRAUS, VIAS, INFORMAR_NUMERO_SIF

    // --- what the layouts and the footer routines share ---
    int LinIni = 0, Lin = 0, Col = 0;
    double Total_Quantidade = 0, Total_Peso = 0;
    double Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    int layout_comestivel = 0;

    // The invoice printed and its company (set when the dialog is shown).
    qint64 SequencialNotaSaida = 0;
    qint64 CodigoEmpresa = 0;

    void FormShow(TObject *Sender) override;
    // Both buttons: B_Visualiza previews, B_Imprime prints.
    void B_VisualizaClick(TObject *Sender) override;
    void ExecutaImpressaoGuiaTransito();
    void ExecutaImpressaoCertificado();

    // --- public routines for the layouts ---
    void VerificaDiversos();
    // Line breaks inside the trimmed text become blanks; the text is not trimmed.
    static QString RemoveChar(const QString &Line);
    // COMESTIVEL (0 when empty) of the invoice's products; none: error and a silent abort.
    int VerificaProdutoComestivelNaoComestivel();
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioHalvento();
    void ImprimeTotaisGuiaTransitoImbrosa();
    void ImprimeTotaisGuiaTransitoImbrosaJelvira();
    void ImprimeTotaisGuiaTransitoHalvento();
    void ImprimeTotaisGuiaTransitoKestrado();

    // The plant's federal inspection number printed by the footers (setting
    // "CertificadoSanitario/SIF<Planta>", e.g. SIFImbrosa).
    static QString SifPlanta(const QString &planta);

private:
    void ConfiguraPagina(int linhas, int colunas, const TLPP *lpp, const TFonteTamanho *fonte);
    void PaginaGuia(const QString &leiaute);
    void PaginaCertificado(const QString &leiaute);
    // One footer cell at (linha, Col + coluna), condensed unless `normal`.
    void Celula(int linha, int coluna, const QString &texto, bool normal = false);
    QString Rel(const char *coluna) const;
    bool MetodoC() const;
    bool ImprimeDados() const;
    QString ConsoleCidade() const;
    QString ConsoleNomeEmpresa() const;
    QString Peso() const;
    QString Quantidade() const;
    QString Temperatura() const;
    QString HoraLacre() const;
    QString Vias() const;
    QString CelulaCidade() const;
    QString Transporte(bool dados) const;
    QString OrigemSif() const;
    void TotaisHalvento();
    bool m_trocouRelatorio = false;
};

extern QPointer<TF_Rel_Nota_Avulsa_Certificado_Inspecao> F_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace nota_avulsa {
// Creates the dialog into F_Rel_Nota_Avulsa_Certificado_Inspecao, shows it modally and releases it.
void AbreCertificadoInspecao();
// Makes the document console's "Certificados" open the dialog.
void InstalaCertificadoInspecao();
}  // namespace nota_avulsa
