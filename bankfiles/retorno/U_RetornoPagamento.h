#pragma once
// The frame shared by the supplier-payment return readers: their argument
// ParametrosRetornoPagamento, the result row set Q_Retorno and the item look-ups on the
// finance tables.
#include <QString>

#include <functional>

class TQuery;

struct ParametrosRetornoPagamento {
    QString NomeArquivo;                    // in: the return file
    TQuery *Q_Retorno = nullptr;            // out: the result rows (an in-memory row set, CriaQ_Retorno)
    TQuery *Q_LocalizaPagamento = nullptr;  // in: item of a payment modality (PAGFOR only)
    QString LegendaRetorno;                 // in/out: "Confirmação de Pagamentos", ...
    int TipoRetorno = 0;                    // in/out: 1 scheduling confirmation
    bool ProcessaHabilitado = false;        // out: whether the caller may post the rows
    std::function<void()> AtualizaTela;     // in: repaint request after the line count
};

// Defines (ID, SITUACAO, CGC, ... AGENDAMENTO) and opens `q` as the empty in-memory result set.
void CriaQ_Retorno(TQuery &q);

namespace bankfiles::retorno {
enum class Banco240;
// Runs the CNAB 240 reader of `banco` on the caller's record: empties Q_Retorno, reads the file,
// looks each item up (program tag `programa`) and appends the rows. Errors reach the caller
// with Q_Retorno empty and ProcessaHabilitado false; a remittance file given to a reader that
// refuses one shows the warning and stops silently.
void ProcessaRetornoCnab240(Banco240 banco, const QString &programa, ParametrosRetornoPagamento &p);
}  // namespace bankfiles::retorno

