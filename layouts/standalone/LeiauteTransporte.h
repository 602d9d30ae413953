#pragma once
// Forms whose item lines go on over further sheets by a count of lines a sheet (Ostralo,
// Norbeto): a sheet is full when it holds `porFolha` lines (one fewer once an amount was brought
// in) and the invoice's estimate passes that count; the full sheet gets "A TRANSPORTAR" with the
// amount of the rows read so far on the current line, the form closes it and opens the next
// (NovaFolha), and "DE TRANSPORTE" with the amount follows on the line of the next check at which
// the amount is above 0 ("transporte", "transporte_entrada").
#include "LeiauteNotaAvulsa.h"

#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"

namespace avulsa {

class LeiauteTransporte : public LeiauteNotaAvulsa {
public:
    LeiauteTransporte(TRDprint &printer, const Modelo &modelo, int porFolha)
        : LeiauteNotaAvulsa(printer, modelo), porFolha(porFolha) {}

protected:
    // The item rows' estimate (one line a row, two for a product observation over 55
    // characters) and the sheet's counts afresh.
    void Estima(TQuery &itens)
    {
        estimativa = naFolha = marcaEntrada = 0;
        transporta = false;
        for (itens.First(); !itens.Eof(); itens.Next())
            estimativa += S(itens, "OBSERVACAO").size() > 55 ? 2 : 1;
    }

    void QuebraPagina()
    {
        if (Cheia() || (naFolha >= porFolha - marcaEntrada && estimativa > porFolha)) {
            transporta = true;
            Poe("transporte", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", subtotal), linha);
            NovaFolha();
            naFolha = 0;
        }
        if (transporta && subtotal > 0) {
            Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE ..... ") + M("###,###,##0.00", subtotal), linha);
            marcaEntrada = 1;
            transporta = false;
            Entrada();
        }
    }

    // The form's own reason to close the sheet.
    virtual bool Cheia() const { return false; }
    // Asterisks and foot of the full sheet, the new page, its header and its first lines.
    virtual void NovaFolha() = 0;
    // The lines below the amount brought in.
    virtual void Entrada() { ++linha; }

    // A description's further pieces, each on the next line after the sheet check.
    void PecasSeguintes(const QStringList &pecas)
    {
        for (int i = 1; i < pecas.size(); ++i) {
            ++linha;
            ++naFolha;
            ++estimativa;
            QuebraPagina();
            Poe("item_descricao", pecas[i], linha);
        }
    }

    // The product's observation (cleaned) from the line below, in pieces of 55 and 100, each
    // after the sheet check.
    void ObservacaoProduto(const QString &observacao)
    {
        ++linha;
        for (const QString &p : {observacao.left(55), observacao.mid(55, 100)}) {
            if (p.isEmpty())
                continue;
            ++naFolha;
            QuebraPagina();
            Poe("observacao_produto", p, linha++);
        }
    }

    // The customer's state registration in its printed form.
    QString InscricaoFormatada() const
    {
        TQuery ie;
        ie.SQL.SetText(QStringLiteral("SELECT erp.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf) AS inscricao"));
        ie.ParamByName(QStringLiteral("inscricao"))->SetAsString(S("INSCRICAO_ESTADUAL_CLIENTE"));
        ie.ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(S("TIPO_PESSOA"));
        ie.ParamByName(QStringLiteral("uf"))->SetAsString(S("UF_CLIENTE"));
        ie.Open();
        return S(ie, "INSCRICAO");
    }

    const int porFolha;
    int naFolha = 0, estimativa = 0, marcaEntrada = 0;
    bool transporta = false;
};

}  // namespace avulsa
