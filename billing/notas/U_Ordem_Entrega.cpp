#include "U_Ordem_Entrega.h"

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

#include <QPageSize>
#include <QPainter>

namespace notas {

namespace {
constexpr int kLinhasPorPagina = 30;
constexpr int kEsquerda = 38, kDireita = 756;
QString U(const char *s) { return QString::fromUtf8(s); }
}  // namespace

TRelatorioOrdemEntrega::TRelatorioOrdemEntrega(TQuery &ordem) : m_ordem(ordem)
{
    // The company logo, loaded once; without one (or when it cannot be read) the page has none.
    try {
        m_logo = LogotipoEmpresa();
    } catch (...) {
        m_logo.reset();
    }
}

// Pages: each load list starts a page; its rows fill pages of kLinhasPorPagina; its last page
// also holds the closing block.
void TRelatorioOrdemEntrega::Prepara()
{
    m_paginas.clear();
    const int n = m_ordem.Active() ? m_ordem.RecordCount() : 0;
    int inicio = 0;
    m_ordem.First();
    for (int i = 0; i < n; ++i, m_ordem.Next()) {
        const QVariant romaneio = m_ordem.FieldByName(QStringLiteral("sequencial_romaneio"))->AsVariant();
        bool fim = i == n - 1;
        if (!fim) {
            m_ordem.Next();
            fim = m_ordem.FieldByName(QStringLiteral("sequencial_romaneio"))->AsVariant() != romaneio;
            m_ordem.Prior();
        }
        if (!fim)
            continue;
        for (int p = inicio; p <= i; p += kLinhasPorPagina)
            m_paginas << Pagina{p, std::min(i, p + kLinhasPorPagina - 1), p == inicio, p + kLinhasPorPagina > i};
        inicio = i + 1;
    }
    m_preparado = true;
}

int TRelatorioOrdemEntrega::QuantidadePaginas()
{
    if (!m_preparado)
        Prepara();
    return std::max(1, int(m_paginas.size()));
}

QPageLayout TRelatorioOrdemEntrega::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioOrdemEntrega::DesenhaPagina(QPainter &painter, int pagina)
{
    if (!m_preparado)
        Prepara();
    if (pagina < 0 || pagina >= m_paginas.size())
        return;
    Desenha(painter, m_paginas.at(pagina));
}

void TRelatorioOrdemEntrega::Desenha(QPainter &painter, const Pagina &p)
{
    auto campo = [&](const char *c) { return m_ordem.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto data = [&](const char *c) {
        TField *f = m_ordem.FieldByName(QString::fromLatin1(c));
        return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    };
    QFont fonte(QStringLiteral("Arial"));
    auto usa = [&](int tamanho, bool negrito) {
        fonte.setPixelSize(tamanho);
        fonte.setBold(negrito);
        painter.setFont(fonte);
    };
    m_ordem.SetRecNo(p.primeira + 1);
    // Page header: the company and the load list.
    if (m_logo && !m_logo->isNull())
        painter.drawImage(QRect(kEsquerda, 20, 110, 45), *m_logo);
    usa(20, true);
    painter.drawText(QRect(0, 22, 794, 28), Qt::AlignHCenter, QStringLiteral("Ordem de Entrega"));
    usa(12, true);
    painter.drawText(600, 40, U("Nº ") + campo("sequencial_romaneio"));
    painter.drawText(600, 58, QStringLiteral("Data ") + data("data_saida"));
    painter.drawText(kEsquerda, 90, campo("razao_social_empresa"));
    usa(11, false);
    painter.drawText(kEsquerda, 108, QStringLiteral("CNPJ: %1   Insc.Est.: %2   Fone: %3   Fax: %4")
                                         .arg(campo("cnpj_empresa"), campo("inscricao_estadual_empresa"), campo("fone_empresa"),
                                              campo("fax_empresa")));
    painter.drawText(kEsquerda, 124, QStringLiteral("End.: %1   Cep: %2   Cidade: %3   UF: %4")
                                         .arg(campo("endereco_empresa"), campo("cep_empresa"), campo("cidade_empresa"),
                                              campo("uf_empresa")));
    painter.drawLine(kEsquerda, 132, kDireita, 132);
    int y = 152;
    if (p.abreGrupo) {
        painter.drawText(kEsquerda, y, QStringLiteral("Cliente: %1").arg(campo("razao_social_cliente")));
        painter.drawText(520, y, QStringLiteral("Fone: %1").arg(campo("fone_cliente")));
        y += 16;
        painter.drawText(kEsquerda, y, U("Endereço: %1 - %2 - %3/%4")
                                           .arg(campo("endereco_entrega"), campo("cep_entrega"), campo("cidade_entrega"),
                                                campo("uf_entrega")));
        y += 16;
        painter.drawText(kEsquerda, y, QStringLiteral("CNPJ: %1   Insc.Est.: %2").arg(campo("cnpj_cliente"), campo("inscricao_estadual_cliente")));
        y += 16;
        painter.drawText(kEsquerda, y, QStringLiteral("Transportador: %1 - %2   %3 - %4/%5")
                                           .arg(campo("codigo_transportadora"), campo("nome_transportadora"),
                                                campo("endereco_transportadora"), campo("cidade_transportadora"),
                                                campo("uf_transportadora")));
        y += 16;
        painter.drawText(kEsquerda, y, QStringLiteral("Motorista: %1 - %2   CPF: %3   Placa: %4")
                                           .arg(campo("codigo_motorista"), campo("nome_motorista"), campo("cpf_motorista"),
                                                campo("placa_veiculo")));
        y += 16;
        painter.drawText(kEsquerda, y, U("Itinerário: %1").arg(campo("itinerario")));
        y += 12;
        painter.drawLine(kEsquerda, y, kDireita, y);
        y += 20;
    }
    // The items.
    usa(11, true);
    auto colunas = [&](const QString &nota, const QString &produto, const QString &unidade, const QString &quantidade,
                       const QString &volumes) {
        painter.drawText(kEsquerda, y, nota);
        painter.drawText(110, y, produto);
        painter.drawText(430, y, unidade);
        painter.drawText(QRect(520, y - 13, 90, 16), Qt::AlignRight, quantidade);
        painter.drawText(630, y, volumes);
    };
    colunas(QStringLiteral("Nota"), QStringLiteral("Produto"), QStringLiteral("Unidade"), QStringLiteral("Quantidade"),
            QStringLiteral("Volumes"));
    usa(11, false);
    for (int i = p.primeira; i <= p.ultima; ++i, m_ordem.Next()) {
        y += 18;
        colunas(campo("nota_saida"), campo("descricao_produto"), campo("descricao_unidade"),
                FormatFloat(QStringLiteral("#,0;-#,0"), m_ordem.FieldByName(QStringLiteral("quantidade"))->AsFloat()),
                campo("volumes"));
    }
    if (!p.fechaGrupo)
        return;
    // The closing block of the load list.
    m_ordem.SetRecNo(p.ultima + 1);
    y += 40;
    painter.drawText(kEsquerda, y, campo("data_extenso"));
    y += 28;
    painter.drawText(QRect(kEsquerda, y - 13, kDireita - kEsquerda, 40), Qt::TextWordWrap,
                     U("Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de uso."));
    y += 70;
    painter.drawLine(kEsquerda, y, 360, y);
    painter.drawLine(430, y, kDireita, y);
    y += 16;
    painter.drawText(kEsquerda, y, U("Responsável pela Entrega"));
    y += 16;
    painter.drawText(kEsquerda, y, campo("razao_social_empresa"));
    painter.drawText(430, y, campo("razao_social_cliente"));
    y += 16;
    painter.drawText(kEsquerda, y, QStringLiteral("CNPJ: ") + campo("cnpj_empresa"));
    painter.drawText(430, y, QStringLiteral("CNPJ: ") + campo("cnpj_cliente"));
}

}  // namespace notas
