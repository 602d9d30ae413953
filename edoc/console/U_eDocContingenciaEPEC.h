#pragma once
// TF_eDocContingenciaEPEC ("Documentos em Contingência EPEC não Autorizados"): the NF-e issued in
// EPEC contingency that are still in processing (or were refused), listed so that the user
// transmits them again once SEFAZ answers. "Transmitir" resolves the ticked invoices through the
// console's resolve road; "Resolver" first regenerates their data in the database. The invoices
// transmitted from the dialog stay listed (key list 2) until the dialog is opened again, so their
// outcome shows after "Localiza". Nothing here runs by itself: the console's timer only counts.
#include "C_DetailGrid5.h"

#include <QColor>
#include <QPointer>

class TDBGrid;
class TDataSource;
class TLabel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;
class QTextEdit;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocContingenciaEPEC(QObject *AOwner);
    ~TF_eDocContingenciaEPEC() override;

    TQuery *Q_Nota;
    TDataSource *DS_Nota;
    TDBGrid *cxGridNFeTB;
    TSpeedButton *b_Resolver, *b_localiza, *B_Grava2;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao, *btnExportaRomaneioExcel;
    TLabel *lblTransmQTD, *lblAutorizadosQTD, *lblErrosQTD;
    QTextEdit *RichProgresso;

    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;
    void b_ResolverClick(TObject *Sender);
    void b_localizaClick(TObject *Sender);
    void B_SairClick(TObject *Sender) override;
    void b_SelecionarTodosClick(TObject *Sender);
    void b_DesmarcarTodosClick(TObject *Sender);
    void b_InverterSelecaoClick(TObject *Sender);
    void btnExportaRomaneioExcelClick(TObject *Sender);
    void Q_NotaAfterOpen();
    void Q_NotaAfterScroll();

    // The dialog's own log (plain text), for the console's tests.
    QString textoLog() const;

private:
    void transmitirNotasEPEC(bool regenerar);
    void gerarNFeNovamente(qint64 id);
    void marcarNotasEPEC(int valor);  // 0 clear, 1 tick, 2 invert
    void habilitarControlesEPEC(bool habilitar);
    void exibirLogEPEC(const QString &texto, const QColor &cor);
    void copiarLogConsole();
    void atualizaContadores();
    TUpdateSQL *UPD_Nota;
};

extern QPointer<TF_eDocContingenciaEPEC> F_eDocContingenciaEPEC;
