#pragma once
// "Nota de Entrada": an incoming invoice printed as a movement of its materials from its company
// (origin) to a destination company typed in the print form, with each item's warehouse,
// quantity, total and the material's average cost.
#include "C_Print_Form.h"
#include "Currency.h"
#include "RelatorioLinhas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TEdit;
class TLabel;
class TSpeedButton;

namespace notaentrada {

struct ItemNotaUnica {
    qint64 material = 0;
    QString nome, unidade;
    int almoxarifado = 0;
    Currency quantidade, total, custoMedio;
};
struct NotaUnica {
    QString numero, empresaOrigem, empresaDestino;
    QDate entrada, emissao;
    Currency totalItens, totalNota;
    QList<ItemNotaUnica> itens;  // those with a material and a warehouse, in item order
};
NotaUnica LeNotaUnica(qint64 nota, const QString &empresaDestino);
// The printed lines: the header ("Número", "Empresa Origem", "Empresa Destino", dates, totals),
// the band "M A T E R I A I S" and one line per item.
QStringList LinhasNotaUnica(const NotaUnica &n);

class TRelatorioNotaEntradaUnica : public TRelatorioLinhas {
public:
    explicit TRelatorioNotaEntradaUnica(const NotaUnica &nota)
        : TRelatorioLinhas(QStringLiteral("Nota de Entrada"), LinhasNotaUnica(nota), 6)
    {
    }
};

}  // namespace notaentrada

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
    Q_OBJECT
public:
    TF_Rel_Nota_Entrada_Unica(QObject *AOwner, qint64 nota);

    TLabel *NotaEntradaID, *EmpresaOrigemID, *EmpresaOrigemRazaoSocial, *EmpresaDestinoRazaoSocial;
    TEdit *EmpresaDestinoID;
    TSpeedButton *BtnPesquisaEmpresaDestino;
    bool EmpresaDestinoOK = false;

    void FormShow(TObject *Sender) override;
    void EmpresaDestinoIDExit();
    void BtnPesquisaEmpresaDestinoClick();
    void B_VisualizaClick(TObject *Sender) override;
    // The checks of the destination before a preview or a print; false after the message.
    bool DestinoValido();

private:
    qint64 m_nota;
};
