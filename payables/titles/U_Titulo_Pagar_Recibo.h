#pragma once
// Payment receipts of payable titles, from the payables list. The titles are the keys of key
// list 0 (erp.clausula_in). The installation chooses the layout in IMPRIME_RECIBO_PAGAR of
// erp.config_erp: "LAYOUT_B" to "LAYOUT_F" print the receipts of each party (ReciboPagamento.h);
// any other value prints the standard layout, one page per title.
#include "Currency.h"
#include "U_Preview.h"

#include <QDate>
#include <QList>
#include <QString>

struct ReciboPagar {
    QString Numeros, Emissoes, Vencimentos;     // one title, or the party's titles joined
    QString Parte, Endereco, Cidade, Uf, Cnpj, Fone;
    QString Empresa, CidadeEmpresa;
    Currency Valor, Acrescimos, Descontos, Liquido, ValorPago;
    QDate Vencimento;
};

// The standard layout's rows (one per title of key list 0 in a permitted company), amounts on
// `hoje` (the server's date).
QList<ReciboPagar> LeRecibosPadrao(const QDate &hoje);

// "17 de março de 2026".
QString DataPorExtenso(const QDate &data);
// The amount in words, "(cento e vinte reais)".
QString ValorPorExtenso(Currency valor);

class TReciboPagar : public TRelatorio {
public:
    TReciboPagar(const QString &layout, QList<ReciboPagar> recibos, const QDate &data);
    QString TituloRelatorio() const override { return QStringLiteral("Recibo"); }
    int QuantidadePaginas() override { return int(m_recibos.size()); }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    void DesenhaPadrao(QPainter &p, const ReciboPagar &r);
    QString m_layout;
    QList<ReciboPagar> m_recibos;
    QDate m_data;
};

// Prints the receipts of the given titles (the list's B_Recibo): key list 0 rewritten, the layout
// chosen, the preview shown. No title: the information message and nothing printed.
// Layouts "LAYOUT_B" to "LAYOUT_F" read the settlements (ReciboPagamento.h); `atual`
// is the list's current title (0: the first of `titulos`) and `dialogo` the list's payment-date
// dialog (none: one for this receipt only).
class TF_Titulo_Pagar_DataPagamento;
void ImprimeReciboPagar(const QList<qint64> &titulos, qint64 atual = 0, TF_Titulo_Pagar_DataPagamento *dialogo = nullptr);
