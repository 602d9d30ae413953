#pragma once
// The standard trade bill ("DUPLICATA") of each open receivable title of the outgoing invoices in
// key list 8: one bill per half A4 sheet, with the invoice, the title's number, value and due
// date, the drawee and the value in words.
#include "U_Preview.h"

#include <QList>
#include <QString>

namespace edoc {

class TRelatorioDuplicata : public TRelatorio {
public:
    QString TituloRelatorio() const override { return QStringLiteral("Duplicata"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;
    int QuantidadeDuplicatas();

private:
    struct Duplicata {
        QString emitente, cnpjEmitente, nota, emissao, numero, vencimento, sacado, documento, endereco, cidade, extenso;
        double valorNota = 0, valor = 0;
    };
    void Le();
    void Desenha(QPainter &p, const Duplicata &d, double y0);
    bool m_lido = false;
    QList<Duplicata> m_duplicatas;
};

}  // namespace edoc
