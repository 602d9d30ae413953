#include "TextoTx2.h"

namespace edoc::local {

TTextoTx2 LeTextoTx2(const QStringList &linhas)
{
    TTextoTx2 t;
    enum class TBloco { Documento, Item, Cobranca, Pagamento, Outro };
    std::vector<TBloco> pilha;
    for (const QString &bruta : linhas) {
        const QString l = bruta.trimmed();
        if (l.isEmpty())
            continue;
        const QString maiusc = l.toUpper();
        if (maiusc.startsWith(QLatin1String("INCLUIR"))) {
            TBloco b = TBloco::Outro;
            if (maiusc == QLatin1String("INCLUIR")) {
                b = TBloco::Documento;
            } else if (maiusc == QLatin1String("INCLUIRITEM")) {
                b = TBloco::Item;
                t.itens.emplace_back();
            } else if (maiusc == QLatin1String("INCLUIRCOBRANCA")) {
                b = TBloco::Cobranca;
                t.cobrancas.emplace_back();
            } else if ((maiusc == QLatin1String("INCLUIRPARTE=YA") || maiusc == QLatin1String("INCLUIRPARTE=PAGAMENTO"))
                       && (pilha.empty() || pilha.back() == TBloco::Documento)) {
                b = TBloco::Pagamento;
                t.pagamentos.emplace_back();
            } else if (!pilha.empty() && pilha.back() == TBloco::Item) {
                b = TBloco::Item;  // a group of the item
            }
            pilha.push_back(b);
            continue;
        }
        if (maiusc.startsWith(QLatin1String("SALVAR"))) {
            if (!pilha.empty())
                pilha.pop_back();
            continue;
        }
        const int igual = l.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        const TBloco onde = pilha.empty() ? TBloco::Documento : pilha.back();
        TCamposTx2 *alvo = onde == TBloco::Documento                          ? &t.cab
                           : onde == TBloco::Item && !t.itens.empty()           ? &t.itens.back()
                           : onde == TBloco::Cobranca && !t.cobrancas.empty()   ? &t.cobrancas.back()
                           : onde == TBloco::Pagamento && !t.pagamentos.empty() ? &t.pagamentos.back()
                                                                                : nullptr;
        const QString nome = l.left(igual).trimmed().toUpper();
        if (alvo && !alvo->contains(nome))
            alvo->insert(nome, l.mid(igual + 1).trimmed());
    }
    return t;
}

}  // namespace edoc::local
