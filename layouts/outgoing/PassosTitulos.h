#pragma once
// Titles that flow along the lines of the paper instead of filling slots: each title's text
// ("number  due date  value") one after the other where the form's positions put them.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TF_Nota_Faturada;

namespace saida {

struct PosicaoParcela;
// Where a form's paper puts the titles' texts; none (std::nullopt) when they do not fit.
using PosicoesParcelas = std::optional<std::vector<PosicaoParcela>> (*)(const QStringList &textos);

// A title's text: "number  due date  value", the value "###,###,##0.00".
QString TextoParcela(const QString &numero, const QString &vencimento, double valor);

// The text of every title of invoice `nota` (the panel's Q_Fatura).
QStringList TextosParcelas(TF_Nota_Faturada &painel, double nota);

// The texts placed by `poe(linha, coluna, texto)` where `posicoes` puts them; texts that do not
// fit stop the run with the message `demais` (the silent abort), nothing placed.
void PoeParcelasCorridas(const QStringList &textos, PosicoesParcelas posicoes, const char *demais,
                         const std::function<void(int linha, int coluna, const QString &texto)> &poe);

}  // namespace saida
