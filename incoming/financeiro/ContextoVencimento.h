#pragma once
// The invoice the payables screens fill a new title from, while the editor enters one: set for
// the duration of the operation (kept apart from the editor's unit, whose global form pointer
// shares the payables' provider name).
#include "Currency.h"

#include <QString>
#include <QVariant>

namespace notaentrada {

struct NotaDoTitulo {
    qint64 sequencial = 0, empresa = 0, numero = 0;
    QVariant fornecedor, cliente, categoria;
    Currency total;
    QString especie, flag, insereDataVencimento;
};

class ContextoDaNota {
public:
    explicit ContextoDaNota(const NotaDoTitulo &nota);
    ~ContextoDaNota();
    ContextoDaNota(const ContextoDaNota &) = delete;
    ContextoDaNota &operator=(const ContextoDaNota &) = delete;
};

}  // namespace notaentrada
