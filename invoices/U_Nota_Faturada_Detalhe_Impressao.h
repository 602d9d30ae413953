#pragma once
// TF_Nota_Faturada_Detalhe_Impressao ("Detalhe Nota Faturada"): the boletos of the open
// receivable titles of the invoices of one billed load list, opened by the invoiced-notes panel's
// "Boleto" button. The clerk chooses the invoices, the bank (0: every bank), the reference date
// of index-linked values and, for the bank's pre-printed form, the first bank number; the form is
// printed by the layout export the bank names (PROCEDURE_IMPRIME_BOLETO), the laser boleto is
// drawn here with the billing desk's boleto rules, one page per title, after the database drew
// the title's our-number.
#include "C_Filter.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QList>
#include <QPointer>

#include <memory>

class TCheckBox;
class TDateEdit;
class TDBGrid;
class TLabel;
class TNumEdit;
class TRDprint;
class TSpeedButton;

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(QObject *AOwner);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    TSpeedButton *b_Sair, *b_imprime, *B_ImpressaoLaser;
    TDBGrid *DBGrid1;
    TNumEdit *CurrencyEdit1;  // bank, 0 = all
    TSpeedButton *b_banco;
    TLabel *Label5;           // bank name
    TDateEdit *AdrockDateTimeEdit1;  // "Data Base"
    TNumEdit *boleto_1, *boleto_2;   // first bank number and its confirmation
    TCheckBox *CheckBox1;     // "Selecionar Todos"
    std::unique_ptr<TRDprint> RDprint;

    TQuery Q_Nota;            // invoices of the load list (parameter romaneio)
    TQuery Q_NotaMarchant;    // the same for load lists distributed to marchant clients
    TQuery Q_Indice;          // a row when values are index-linked
    TQuery Q_SequenciaBoleto;
    TQuery Q_Impressao_Boleto;        // handed to the bank's layout export
    TQuery Q_Impressao_Boleto_Laser;
    TDataSource DS_Nota;

    double Empresa = 0;       // company of the titles; 0: the current company
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade;
    double banco = 0;
    int ImprimeBoletoLaser = 0;
    QString UltimoArquivoBoletos;  // the laser boletos last sent to the printer
    // The chosen invoices (SEQUENCIAL_NOTA_SAIDA); a double click on a row adds or removes it.
    QList<qint64> Selecionadas;

    virtual void FormShow(TObject *Sender);
    void CurrencyEdit1Exit(TObject *Sender);
    void b_bancoClick(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    void b_imprimeClick(TObject *Sender);
    void B_ImpressaoLaserClick(TObject *Sender);
    void DBGrid1DblClick(TObject *Sender);

    // Prepares the dialog for a load list as the invoiced-notes panel opens it: the company of
    // its current invoice, the invoice list (the marchant one when the load list distributes) and
    // the reference date when values are index-linked.
    void Prepara(double empresa, qint64 romaneio, bool marchant);

private:
    double EmpresaEfetiva() const;
    // The chosen invoices as the key list and the array parameter of the title query; false,
    // after the warning, when none is chosen.
    bool NotasEscolhidas(QList<qint64> &notas);
    void ReabreNotas();
};

extern QPointer<TF_Nota_Faturada_Detalhe_Impressao> F_Nota_Faturada_Detalhe_Impressao;

namespace nota_avulsa {
// Gives the invoiced-notes panel its boleto printing (installed when the billing library loads).
void InstalaImpressaoBoletosNotas();
}  // namespace nota_avulsa
