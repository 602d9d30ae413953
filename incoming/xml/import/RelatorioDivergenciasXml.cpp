#include "RelatorioDivergenciasXml.h"

#include "ConsultaImportacao.h"
#include "DateTime.h"
#include "RelatorioLinhas.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Relatorio_Default.h"

#include <QPageSize>
#include <QPainter>

namespace erp::entrada::xml {

using namespace consultas;

QList<DivergenciaXml> LeDivergenciasXml(TDatabase *database, int empresa, const QDate &dia)
{
    auto q = consulta(database, QStringLiteral(
        "SELECT x.data_importacao, x.codigo_retorno_sefaz, coalesce(s.descricao_sefaz, ''), x.chave_nfe, x.usuario_importacao\n"
        "  FROM erp_mat.divergencia_xml x\n"
        "  LEFT JOIN erp_mat.divergencias_sefaz s ON s.codigo_retorno_sefaz = x.codigo_retorno_sefaz\n"
        "  JOIN erp_fis.empresa e ON e.codigo_empresa = x.codigo_empresa\n"
        " WHERE x.codigo_empresa = :E AND x.data_importacao = :D\n"
        " ORDER BY x.id_divergencia_xml"),
                      {{QStringLiteral("E"), empresa}, {QStringLiteral("D"), dia}});
    q->Open();
    QList<DivergenciaXml> r;
    for (; !q->Eof(); q->Next())
        r << DivergenciaXml{DateTimeToQDate(q->Fields[0]->AsDateTime()), q->Fields[1]->AsString(), q->Fields[2]->AsString(),
                            q->Fields[3]->AsString(), q->Fields[4]->AsString()};
    return r;
}

TRelatorioDivergenciasXml::TRelatorioDivergenciasXml(QString empresa, QList<DivergenciaXml> linhas, QString usuario, QDateTime emissao)
    : m_empresa(std::move(empresa)), m_usuario(std::move(usuario)), m_linhas(std::move(linhas)), m_emissao(std::move(emissao))
{
}

QString TRelatorioDivergenciasXml::TituloRelatorio() const
{
    return QString::fromUtf8("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA");
}

int TRelatorioDivergenciasXml::QuantidadePaginas()
{
    return qMax(1, int((m_linhas.size() + kLinhasPorPagina - 1) / kLinhasPorPagina));
}

QPageLayout TRelatorioDivergenciasXml::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

QStringList TRelatorioDivergenciasXml::TextosPagina(int pagina) const
{
    QStringList t{TituloRelatorio(), QStringLiteral("Empresa: ") + m_empresa, QStringLiteral("Data Importação"),
                  QStringLiteral("Cód. Divergencia"), QStringLiteral("Descrição Divergencia"), QStringLiteral("Chave NFe"),
                  QString::fromUtf8("Usuário")};
    for (int i = pagina * kLinhasPorPagina; i < m_linhas.size() && i < (pagina + 1) * kLinhasPorPagina; ++i) {
        const DivergenciaXml &d = m_linhas[i];
        t << d.dataImportacao.toString(QStringLiteral("dd/MM/yyyy")) << d.codigo << d.descricao << d.chave << d.usuario;
    }
    const int paginas = qMax(1, int((m_linhas.size() + kLinhasPorPagina - 1) / kLinhasPorPagina));
    t << QStringLiteral("Sistemas Corporativos - ERP") << QString::fromUtf8("Usuário: ") + m_usuario
      << QString::fromUtf8("Emissão: ") + m_emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
      << QStringLiteral("%1 de %2").arg(pagina + 1).arg(paginas);
    return t;
}

void TRelatorioDivergenciasXml::DesenhaPagina(QPainter &p, int pagina)
{
    const QStringList t = TextosPagina(pagina);
    const int margem = 30, largura = 794 - 2 * margem;
    // The company's logo, when it has one (an error reading it leaves the report without it).
    try {
        if (const std::unique_ptr<QImage> logo = LogotipoEmpresa(); logo && !logo->isNull())
            p.drawImage(QRect(margem, margem, 90, 40), logo->scaled(90, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const Exception &) {
    }
    p.setFont(erp::relatorio::FonteRelatorio(13, true));
    p.drawText(QRect(margem + 90, margem, largura - 90, 24), Qt::AlignCenter, t[0]);
    p.setFont(erp::relatorio::FonteRelatorio(10, false));
    p.drawText(margem, margem + 44, t[1]);
    const int colunas[] = {0, 90, 190, 430, 650};  // Data, Código, Descrição, Chave, Usuário
    int y = margem + 72;
    p.setFont(erp::relatorio::FonteRelatorio(9, true));
    for (int c = 0; c < 5; ++c)
        p.drawText(margem + colunas[c], y, t[2 + c]);
    p.drawLine(margem, y + 4, margem + largura, y + 4);
    p.setFont(erp::relatorio::FonteRelatorio(8, false));
    const qsizetype corpo = t.size() - 7 - 4;
    for (qsizetype i = 0; i < corpo; i += 5) {
        y += 22;
        for (int c = 0; c < 5; ++c) {
            const int fim = c < 4 ? colunas[c + 1] - 6 : largura;
            p.drawText(QRect(margem + colunas[c], y - 12, fim - colunas[c], 16), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(t[7 + i + c], Qt::ElideRight, fim - colunas[c]));
        }
    }
    const int rodape = 1123 - margem - 10;
    p.drawLine(margem, rodape - 16, margem + largura, rodape - 16);
    p.drawText(margem, rodape, t[t.size() - 4]);
    p.drawText(margem + 220, rodape, t[t.size() - 3]);
    p.drawText(margem + 420, rodape, t[t.size() - 2]);
    p.drawText(QRect(margem, rodape - 12, largura, 16), Qt::AlignRight | Qt::AlignVCenter, t.last());
}

void ImprimeDivergenciasXml(TDatabase *database, int empresa)
{
    TRelatorioDivergenciasXml relatorio(NomeDaEmpresa(empresa), LeDivergenciasXml(database, empresa, DateTimeToQDate(DataHoraServidor())),
                                        UsuarioAtual(), DateTimeToQDateTime(DataHoraServidor()));
    notaentrada::VisualizaRelatorio(relatorio);
}

}  // namespace erp::entrada::xml
