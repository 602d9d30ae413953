#pragma once
// The occurrence reports ("B.O.") of a customer return in the incoming-invoice editor: the reports
// linked to the invoice in the group "Boletim Ocorrência", linking one (the first sets the
// invoice's customer, issue date and products value; each further one adds its value) and
// unlinking one (its value is taken off). A report's value is its items' weight (unit KG or none)
// or quantity times their unit price, each product and price rounded to the cent.
#include "Currency.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class TDBGrid;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

namespace notaentrada {

struct ValorBoletim {
    bool existe = false;
    QVariant cliente;
    Currency valor;
};
ValorBoletim ValorDoBoletim(qint64 boletim);
// Whether an occurrence report linked to the invoice is of an order paid by card.
bool BoletimPedidoCartao(qint64 nota);
// The statement of the reports the invoice may link (parameters :EMPRESA, :CLIENTE, :CGC).
QString SqlBoletinsDisponiveis();

}  // namespace notaentrada

class TBoletimOcorrenciaEditor : public QObject {
    Q_OBJECT
public:
    explicit TBoletimOcorrenciaEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TBoletimOcorrenciaEditor() override;

    TQuery Q_BO;
    TDataSource DS_BO;
    TDBGrid *view_BO;
    TSpeedButton *SpeedButton8, *SpeedButton9;  // "Adiciona registro ", "Exclui registro "
    bool v_atualiza_boletim = true;             // the category does not print the return itself

    void AbreBoletins();
    void Habilita();
    // Links the report chosen in the lookup (or `escolhido` when given).
    void SpeedButton8Click(const QVariant &escolhido = {});
    void SpeedButton9Click();
    void PreencherDados(bool adiciona, qint64 boletim);

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
    void vincula(qint64 boletim, bool vincular);
    void regraFinanceira();
};
