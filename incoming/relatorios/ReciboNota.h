#pragma once
// "Recibo Materiais": the receipt of an incoming invoice's materials, signed off by the receiving
// clerk who confirms his login: the invoice, its supplier and entry date, the purchase orders it
// delivers with the users who may authorise them and the buyers who executed them, the receiver,
// and per material the quantity of the invoice and the quantity counted.
#include "Currency.h"
#include "RelatorioLinhas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace notaentrada {

struct ItemRecibo {
    QString codigo, nome, unidade;
    Currency quantidadeNota, quantidadeConferida;
};
struct ReciboNota {
    QString nota, fornecedor, ordens, autorizantes, executores, receptor;
    QDate entrada;
    QList<ItemRecibo> itens;  // by material name
};
ReciboNota LeReciboNota(qint64 nota, const QString &receptor);
QStringList LinhasRecibo(const ReciboNota &r);

class TRelatorioReciboNota : public TRelatorioLinhas {
public:
    explicit TRelatorioReciboNota(const ReciboNota &r) : TRelatorioLinhas(QStringLiteral("Recibo Materiais"), LinhasRecibo(r), 8)
    {
    }
};

// The receiving clerk confirms his login (the user field fixed to the session's user); then the
// receipt of the invoice is previewed for printing.
void ImprimeReciboNota(QWidget *dono, qint64 nota);

}  // namespace notaentrada
