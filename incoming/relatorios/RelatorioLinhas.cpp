#include "RelatorioLinhas.h"

#include "Forms.h"
#include "U_Relatorio_Default.h"

#include <QPainter>

namespace notaentrada {

int TRelatorioLinhas::QuantidadePaginas()
{
    const int corpo = std::max(0, int(m_linhas.size()) - m_cabecalho);
    return std::max(1, (corpo + kLinhasPagina - 1) / kLinhasPagina);
}

QPageLayout TRelatorioLinhas::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void TRelatorioLinhas::DesenhaPagina(QPainter &p, int pagina)
{
    const int passo = p.device()->height() / (kLinhasPagina + m_cabecalho + 4);
    int y = passo;
    p.setFont(erp::relatorio::FonteRelatorio(14, true));
    p.drawText(0, y, m_titulo);
    p.setFont(erp::relatorio::FonteRelatorio(9, false));
    y += passo;
    for (int i = 0; i < m_cabecalho; ++i, y += passo)
        p.drawText(0, y, m_linhas.value(i));
    const int fim = std::min(int(m_linhas.size()), m_cabecalho + (pagina + 1) * kLinhasPagina);
    for (int i = m_cabecalho + pagina * kLinhasPagina; i < fim; ++i, y += passo)
        p.drawText(0, y, m_linhas.at(i));
}

void VisualizaRelatorio(TRelatorio &relatorio)
{
    auto *preview = CreateForm<TF_Preview>(Application);
    try {
        preview->Execute(&relatorio);
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}

}  // namespace notaentrada
