#pragma once
// A plain A4 report of text lines: a title, a header of the first lines repeated on every page,
// then the remaining lines, a fixed number a page.
#include "U_Preview.h"

#include <QString>
#include <QStringList>

namespace notaentrada {

class TRelatorioLinhas : public TRelatorio {
public:
    TRelatorioLinhas(QString titulo, QStringList linhas, int cabecalho)
        : m_titulo(std::move(titulo)), m_linhas(std::move(linhas)), m_cabecalho(cabecalho)
    {
    }
    QString TituloRelatorio() const override { return m_titulo; }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    static constexpr int kLinhasPagina = 50;
    QString m_titulo;
    QStringList m_linhas;
    int m_cabecalho;
};

// Previews `relatorio` (modal; printing from the preview), the preview freed also on error.
void VisualizaRelatorio(TRelatorio &relatorio);

}  // namespace notaentrada
