#pragma once
// TF_Nota_Avulsa_Detalhe_Documentos_Referenciados: chooses the documents a stand-alone invoice
// refers to: own incoming or outgoing electronic documents of an entity, category and period, or
// another issuer's NF-e by its access key. "&Confirmar" stores the choice in one transaction.
#include "C_Consult_Form.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

class QLabel;
class TDBGrid;
class TDateEdit;
class TEdit;
class TPanel;
class TRadioButton;
class TSpeedButton;

class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QObject *AOwner);
    ~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() override;

    double vSeqeuncialNotaSaida = 0;  // the invoice

    TSpeedButton *blocaliza, *bConfirmar, *bCancelar;
    TRadioButton *RBNotaEntrada, *RBNotaSaida, *rdbTerceiro;
    TDateEdit *ADTDataInicial, *ADTDataFinal;
    TEdit *EdtEntidade, *EdtCategora;
    QLabel *LblEntidade, *LblCategoria;
    TPanel *pnlFiltros, *pnlChave;
    TEdit *edtChaveAcesso;
    TQuery Q_Documentos;
    TUpdateSQL Upd_Documentos;  // none: the selection stays in memory
    TDataSource DS_Documentos;
    TDBGrid *DBGrid1;

    void FormShow(TObject *Sender) override;
    void RBNotaEntradaClick(TObject *Sender);
    void RBNotaSaidaClick(TObject *Sender);
    void rdbTerceiroClick(TObject *Sender);
    void EdtCategoraExit(TObject *Sender);
    void EdtEntidadeExit(TObject *Sender);
    void blocalizaClick(TObject *Sender);
    void bConfirmarClick(TObject *Sender);
    void LimpaCategoria();
    void AlternaPainelChave(bool mostra);
    // 0 incoming, 1 outgoing, 2 another issuer.
    int TipoDocumento() const;
};
