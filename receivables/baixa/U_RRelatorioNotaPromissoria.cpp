#include "U_RRelatorioNotaPromissoria.h"

#include "DateTime.h"
#include "Extenso.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_PropostaBaixa.h"
#include "U_Relatorio_Default.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <memory>

namespace receivables::baixa {

namespace {

constexpr double kPx = erp::relatorio::kUnidadesPorPolegada / 25.4;  // pixels per millimetre
double Mm(double mm) { return mm * kPx; }

constexpr double kLinhaLista = 5.0;   // mm per line of the titles list
constexpr double kTopoLista = 82.0;   // mm below the margin where the list starts under a note

// Fonts in pixels of the page (1/96 inch), as every report sizes them.
QFont Fonte(int pixels, bool negrito = false) { return erp::relatorio::FonteRelatorio(pixels, negrito); }

// Lines of the list that fit under the note band, and on a continuation page.
int LinhasComNota()
{
    return int((TRelatorioNotaPromissoria::kAlturaMm - 2 * TRelatorioNotaPromissoria::kMargemMm - kTopoLista
                - 2 * kLinhaLista) / kLinhaLista);
}
int LinhasSemNota()
{
    return int((TRelatorioNotaPromissoria::kAlturaMm - 2 * TRelatorioNotaPromissoria::kMargemMm - 2 * kLinhaLista)
               / kLinhaLista);
}

QString Valor(qint64 centavos) { return FormataValor(centavos); }

}  // namespace

QString MesPorExtenso(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                        "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return (mes >= 1 && mes <= 12) ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString VencimentoPorExtenso(const QDate &data)
{
    TExtenso numero;
    numero.SetMoeda(QString(), QString());
    numero.SetCentavos(QString(), QString());
    numero.SetValue(data.day());
    const QString dia = numero.Text();
    numero.SetValue(data.year());
    return dia + QStringLiteral(" dia(s) do mês de ") + MesPorExtenso(data.month()) + QStringLiteral(" do ano de ")
           + numero.Text();
}

QPair<QString, QString> DuasLinhas(const QString &texto, const QFont &fonte, double largura)
{
    const QFontMetricsF fm(fonte);
    const QStringList palavras = texto.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString linhas[2];
    int l = 0;
    for (const QString &p : palavras) {
        const QString tentativa = linhas[l].isEmpty() ? p : linhas[l] + QLatin1Char(' ') + p;
        if (fm.horizontalAdvance(tentativa) <= largura || linhas[l].isEmpty()) {
            linhas[l] = tentativa;
        } else if (l == 0) {
            l = 1;
            linhas[1] = p;
        } else {
            break;  // beyond the second line
        }
    }
    for (QString &linha : linhas) {
        while (fm.horizontalAdvance(linha + QStringLiteral(" *")) <= largura)
            linha += QStringLiteral(" *");
    }
    return {linhas[0], linhas[1]};
}

void TRelatorioNotaPromissoria::Carrega(TDatabase *db)
{
    notas.clear();
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.data_vencimento, t.numero_titulo, t.valor, t.data_emissao,"
        " e.razao_social AS razao_social_empresa, e.cnpj AS cgc_empresa,"
        " coalesce(e.cidade, '') || '/' || coalesce(e.uf, '') AS cidade_uf,"
        " c.razao_social AS razao_social_cliente, c.cgc AS cgc_cliente,"
        " 'RG: ' || coalesce(c.inscricao_estadual, '') AS rg_cliente,"
        " coalesce(c.endereco, '') || ' ' || coalesce(c.numero, '') || ' - ' || coalesce(c.bairro, '') || ' - '"
        "   || coalesce(c.cidade, '') || '/' || coalesce(c.uf, '') AS endereco_cliente"
        " FROM erp_fin.titulo_receber t"
        " LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        " LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
        " WHERE t.sequencial_titulo_receber IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"
        " ORDER BY t.data_vencimento, t.sequencial_titulo_receber"));
    q->Open();
    auto titulos = std::make_unique<TQuery>();
    titulos->SetDatabaseName(db->DatabaseName());
    // The titles a note stands for: the converted titles of the conversion that created it.
    titulos->SQL.SetText(QStringLiteral(
        "SELECT o.numero_titulo, o.valor,"
        " erp_fin.pkg_titulo_receber__valor_liquidado(o.sequencial_titulo_receber, localtimestamp(0)) AS valor_liquidado"
        " FROM erp_fin.item_conversao_receber d"
        " JOIN erp_fin.item_conversao_receber i ON i.sequencial_conversao = d.sequencial_conversao"
        "  AND i.sequencial_titulo_origem IS NOT NULL"
        " JOIN erp_fin.titulo_receber o ON o.sequencial_titulo_receber = i.sequencial_titulo_origem"
        " WHERE d.sequencial_titulo_destino = :TITULO"
        " ORDER BY i.sequencial_item_conversao"));
    auto s = [&](TQuery *x, const char *c) { return x->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
    for (; !q->Eof(); q->Next()) {
        DadosNota n;
        n.vencimento = DateTimeToQDate(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime());
        n.numeroTitulo = s(q.get(), "NUMERO_TITULO");
        n.valor = Centavos(q->FieldByName(QStringLiteral("VALOR"))->AsFloat());
        n.razaoSocialEmpresa = s(q.get(), "RAZAO_SOCIAL_EMPRESA");
        n.cgcEmpresa = s(q.get(), "CGC_EMPRESA");
        n.cidadeUf = s(q.get(), "CIDADE_UF");
        n.razaoSocialCliente = s(q.get(), "RAZAO_SOCIAL_CLIENTE");
        n.cgcCliente = s(q.get(), "CGC_CLIENTE");
        n.rgCliente = s(q.get(), "RG_CLIENTE");
        n.enderecoCliente = s(q.get(), "ENDERECO_CLIENTE");
        const QDate emissao = DateTimeToQDate(q->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        n.dataEmissao = n.cidadeUf + QStringLiteral(", ") + emissao.toString(QStringLiteral("dd/MM/yyyy"));
        titulos->Close();
        titulos->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(
            q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt());
        titulos->Open();
        for (; !titulos->Eof(); titulos->Next())
            n.titulos << TituloDaNota{s(titulos.get(), "NUMERO_TITULO"),
                                      Centavos(titulos->FieldByName(QStringLiteral("VALOR"))->AsFloat()),
                                      Centavos(titulos->FieldByName(QStringLiteral("VALOR_LIQUIDADO"))->AsFloat())};
        notas << n;
    }
    m_paginas.clear();
}

void TRelatorioNotaPromissoria::Pagina_()
{
    m_paginas.clear();
    for (int i = 0; i < notas.size(); ++i) {
        m_paginas << Pagina{i, 0, true};
        for (int t = LinhasComNota(); t < notas[i].titulos.size(); t += LinhasSemNota())
            m_paginas << Pagina{i, t, false};
    }
}

int TRelatorioNotaPromissoria::QuantidadePaginas()
{
    Pagina_();
    return int(m_paginas.size());
}

QPageLayout TRelatorioNotaPromissoria::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QSizeF(kLarguraMm, kAlturaMm), QPageSize::Millimeter, QStringLiteral("Nota Promissória"),
                                 QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

void TRelatorioNotaPromissoria::DesenhaPagina(QPainter &p, int pagina)
{
    if (m_paginas.isEmpty())
        Pagina_();
    if (pagina < 0 || pagina >= m_paginas.size())
        return;
    const Pagina pg = m_paginas[pagina];
    const DadosNota &n = notas[pg.nota];
    const double x0 = Mm(kMargemMm), y0 = Mm(kMargemMm), largura = Mm(kLarguraMm - 2 * kMargemMm);
    auto texto = [&](double xmm, double ymm, const QString &t, const QFont &f, double larguraMm = 0,
                     Qt::Alignment a = Qt::AlignLeft) {
        p.setFont(f);
        const double w = larguraMm > 0 ? Mm(larguraMm) : largura - Mm(xmm);
        p.drawText(QRectF(x0 + Mm(xmm), y0 + Mm(ymm), w, Mm(5)), int(a | Qt::AlignVCenter), t);
    };
    const QFont normal = Fonte(11), negrito = Fonte(11, true), titulo = Fonte(16, true);
    double listaTopo = 0;
    int linhasLista = LinhasSemNota();
    if (pg.comNota) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(x0, y0, largura, Mm(kFaixaMm)));
        texto(3, 2, QStringLiteral("NOTA PROMISSÓRIA"), titulo, 80);
        texto(100, 3, QStringLiteral("Vencimento %1 de %2 de %3")
                          .arg(n.vencimento.day(), 2, 10, QLatin1Char('0'))
                          .arg(MesPorExtenso(n.vencimento.month()))
                          .arg(n.vencimento.year(), 4, 10, QLatin1Char('0')),
              negrito, 87, Qt::AlignRight);
        texto(3, 10, QStringLiteral("Nº %1").arg(n.numeroTitulo), negrito, 80);
        texto(100, 10, QStringLiteral("R$ %1").arg(Valor(n.valor)), titulo, 87, Qt::AlignRight);
        const double larguraExtenso = kLarguraMm - 2 * kMargemMm - 3 - 3 - 12;
        const auto venc = DuasLinhas(VencimentoPorExtenso(n.vencimento), normal, Mm(larguraExtenso));
        texto(3, 18, QStringLiteral("Ao (s)"), normal, 12);
        texto(15, 18, venc.first, normal, larguraExtenso);
        texto(3, 24, venc.second, normal, larguraExtenso + 12);
        texto(3, 30, QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA"), normal);
        texto(3, 36, QStringLiteral("ao %1").arg(n.razaoSocialEmpresa), negrito, 120);
        texto(125, 36, QStringLiteral("CPF/CNPJ %1").arg(n.cgcEmpresa), normal, 62);
        TExtenso dinheiro;
        dinheiro.SetValue(double(n.valor) / 100.0);
        const double larguraValor = kLarguraMm - 2 * kMargemMm - 3 - 3 - 45;
        const auto valor = DuasLinhas(dinheiro.Text(), normal, Mm(larguraValor));
        texto(3, 42, QStringLiteral("ou à sua ordem, a quantia de"), normal, 45);
        texto(48, 42, valor.first, normal, larguraValor);
        texto(3, 48, valor.second, normal, larguraValor + 45);
        texto(3, 54, QStringLiteral("em moeda corrente deste país, pagável em ") + n.cidadeUf, normal);
        texto(3, 61, QStringLiteral("Emitente: %1").arg(n.razaoSocialCliente), negrito, 110);
        texto(3, 66, QStringLiteral("CPF/CNPJ: %1  %2").arg(n.cgcCliente, n.rgCliente), normal, 110);
        texto(3, 71, QStringLiteral("Endereço: %1").arg(n.enderecoCliente), normal, 110);
        texto(117, 61, n.dataEmissao, normal, 70, Qt::AlignHCenter);
        p.drawLine(QPointF(x0 + Mm(117), y0 + Mm(72)), QPointF(x0 + Mm(187), y0 + Mm(72)));
        listaTopo = kTopoLista;
        linhasLista = LinhasComNota();
    }
    if (n.titulos.isEmpty())
        return;
    double y = listaTopo;
    if (pg.primeiroTitulo == 0) {
        texto(0, y, QStringLiteral("Nota Promissória referente ao(s) Título(s) :"), negrito, 70);
    }
    texto(72, y, QStringLiteral("Número Título"), negrito, 35);
    texto(107, y, QStringLiteral("Valor Título"), negrito, 35, Qt::AlignRight);
    texto(145, y, QStringLiteral("Valor Liquidado"), negrito, 35, Qt::AlignRight);
    y += kLinhaLista;
    const int ate = qMin(int(n.titulos.size()), pg.primeiroTitulo + linhasLista);
    for (int i = pg.primeiroTitulo; i < ate; ++i, y += kLinhaLista) {
        texto(72, y, n.titulos[i].numeroTitulo, normal, 35);
        texto(107, y, Valor(n.titulos[i].valor), normal, 35, Qt::AlignRight);
        texto(145, y, Valor(n.titulos[i].valorLiquidado), normal, 35, Qt::AlignRight);
    }
    p.drawLine(QPointF(x0 + Mm(72), y0 + Mm(y)), QPointF(x0 + Mm(180), y0 + Mm(y)));
}

void ImprimeNotasPromissorias(TDatabase *db, const QList<qint64> &chaves)
{
    LimpaClausulaIn(0);
    for (qint64 c : chaves)
        InsereClausulaIn(0, QVariant(c));
    TRelatorioNotaPromissoria relatorio;
    relatorio.Carrega(db);
    F_Preview = CreateForm<TF_Preview>(Application);
    struct Libera {
        ~Libera()
        {
            if (F_Preview)
                F_Preview->Free();
        }
    } libera;
    F_Preview->Execute(&relatorio);
}

}  // namespace receivables::baixa
