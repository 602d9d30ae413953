#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the list "Inconsistências Contábeis" that the error
// window shows when the database's on-line accounting refused a document (U_Erro.h). It lists the
// inconsistencies the accounting recorded for the session (erp_fis.inconsistencia_contabilizacao)
// and prints them, straight to the printer, as the report "Relação Inconsistências
// Contabilização" through the text printer (Relatorio).
#include "C_Single_Form5.h"

#include <QPointer>

#include <memory>

class TDBGrid;
class TDataSource;
class TLabel;
class TQuery;
class TRDprint;
class TSpeedButton;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QObject *AOwner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Every column of the table plus DESCRICAO, the first 250 characters of DESCRICAO_ERRO;
    // ordered by DATA, then ESPECIE.
    TQuery *Q_Inconsistencia;
    TDataSource *DS_Inconsistencia;
    // Columns Empresa, Data, Chave, Espécie, Documento, Descrição.
    TDBGrid *cxGrid1;
    // The footer under the grid: the number of rows, "Total:" and the count (",0").
    TLabel *cxGrid1Total;
    TSpeedButton *B_Imprime;  // "&Imprime"
    TRDprint *Relatorio;
    QString sEmpresaContabil;  // the session company's name in capitals
    QString sPeriodoContabil;  // "<server date> a <server date>"
    // The report's company and period lines, filled by RelatorioBeforePrint.
    QString pplbEmpresa, pplbPeriodo;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    virtual void B_ImprimeClick(TObject *Sender);
    virtual void RelatorioBeforePrint(TObject *Sender);

    void TraduzTextos() override;

private:
    void AtualizaTotal();
    void ImprimeRelatorio();
    std::unique_ptr<TQuery> m_consulta;
    std::unique_ptr<TDataSource> m_fonte;
    std::unique_ptr<TRDprint> m_relatorio;
};

extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;
