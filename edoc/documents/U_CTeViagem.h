#pragma once
// The reports of the trips' CT-e (U_CTeViagem.cpp): the freight letter with its three stubs and
// the fuel-supply orders, and the question asked before a real reprint of a letter.
#include "Forms.h"
#include "U_Preview.h"

#include <QList>
#include <QString>
#include <QStringList>

class TButton;
class TCheckBox;
class TLabel;
class TQuery;

namespace edoc {

// What the EAN-13 bar code of a freight letter carries: the 12 right digits of its 13-digit
// number (the check digit is computed when it is drawn); empty when the number is not 13 digits
// beginning with "0" (no bar code then, the number stays printed).
QString CodigoBarrasCartaFrete(const QString &numero);

// One page per row of the letter data; the texts of each stub are kept for the page.
class TRelatorioCartaFrete : public TRelatorio {
public:
    // `rascunho`: every stub marked "Sem Valor"; `retiraCabecalho`: the carrier's header rule.
    TRelatorioCartaFrete(TQuery *dados, bool rascunho, bool retiraCabecalho);
    QString TituloRelatorio() const override { return QStringLiteral("Carta Frete"); }
    int QuantidadePaginas() override { return int(m_paginas.size()); }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

    bool Rascunho() const { return m_rascunho; }
    bool Cabecalho() const { return m_cabecalho; }
    QString Numero(int pagina) const { return m_paginas.at(pagina).numero; }
    QString Saldo(int pagina) const { return m_paginas.at(pagina).saldo; }

    QStringList ppMemo1, ppMemo2, ppMemo3;
    QString pplblcontrato, ppLabel278;

private:
    struct Pagina {
        QString numero;
        QStringList cabecalho, comuns, deducoes;
        QString adiantamento, combinado, total, tolerancia, saldo, funcionario;
    };
    bool m_rascunho = false;
    bool m_ciot = false;
    bool m_cabecalho = true;
    QList<Pagina> m_paginas;
};

// The fuel orders, two to a page; a divider between the two orders of a page.
class TRelatorioAbastecimento : public TRelatorio {
public:
    explicit TRelatorioAbastecimento(TQuery *dados);
    QString TituloRelatorio() const override { return QStringLiteral("Ordem de Abastecimento"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

    int Ordens() const { return int(m_ordens.size()); }
    bool Divisoria(int ordem) const { return m_ordens.at(ordem).divisoria; }

private:
    struct Ordem {
        QStringList linhas;
        bool divisoria = false;
    };
    QList<Ordem> m_ordens;
};

}  // namespace edoc

// "Reimpressão de Carta frete": the letters already printed, and whether to reprint them as a
// draft ("Modo Rascunho.", ticked) or for real.
class TF_ReimpressaoCartaFrete : public TForm {
    Q_OBJECT
public:
    explicit TF_ReimpressaoCartaFrete(QObject *AOwner);
    TLabel *lblTexto;
    TCheckBox *chkRascunho;
    TButton *btnSim, *btnNao;
};
