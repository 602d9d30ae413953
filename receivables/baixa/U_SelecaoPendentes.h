#pragma once
// The pending titles a settlement starts from: titles added one at a time by key, number or bank
// number (kept as numeric keys, never as typed text), or all open titles of a client, a
// representative (with an optional month of maturity) or a period of maturity.
#include <QDate>
#include <QList>
#include <QString>

class TDatabase;

namespace receivables::baixa {

enum class Criterio { Chave = 0, NumeroTitulo = 1, Cliente = 2, Periodo = 3, CodigoBarras = 4, Representante = 5 };

class SelecaoPendentes {
public:
    qint64 empresa = 0;  // "&Empresa": 0 any company
    qint64 local = 0;    // the collecting company
    bool devolucao = false;  // goods-return mode: the client's titles of every collecting company
    Criterio criterio = Criterio::Chave;

    // Changing the criterion empties the gathered keys.
    void DefineCriterio(Criterio c);
    // Adds a title by key (not 0), title number or bank number; the refusal message, or empty.
    QString AdicionaPorChave(TDatabase *db, qint64 chave);
    QString AdicionaPorNumero(TDatabase *db, const QString &texto);
    const QList<qint64> &Chaves() const { return m_chaves; }

    // The keys of the list: the gathered ones (criteria Chave, Número Título, Código Barras), or the
    // open titles of the client / representative (month 0: any), or due in the period. The
    // period's refusal ("Data Inicial não pode ser maior que Data Final !") comes back in `erro`.
    QList<qint64> Pendentes(TDatabase *db, qint64 codigo, int mes, const QDate &inicial, const QDate &final,
                            QString *erro = nullptr) const;

private:
    QList<qint64> m_chaves;
};

}  // namespace receivables::baixa
