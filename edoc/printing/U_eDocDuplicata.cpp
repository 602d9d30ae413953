// The standard trade bill of the console's invoices.
#include "U_eDocDuplicata.h"

#include "Exceptions.h"
#include "Extenso.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"
#include "U_Relatorio_Default.h"

#include <QPainter>

namespace edoc {

namespace {

constexpr double kLargura = 794, kAltura = 1123, kMargem = 40;

}  // namespace

void TRelatorioDuplicata::Le()
{
    m_lido = true;
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT E.RAZAO_SOCIAL AS EMITENTE, E.CNPJ AS CNPJ_EMITENTE, NS.NUMERO_NOTA, to_char(NS.DATA_EMISSAO, 'DD/MM/YYYY') AS EMISSAO,
       NS.VALOR_TOTAL, T.NUMERO_TITULO, to_char(T.DATA_VENCIMENTO, 'DD/MM/YYYY') AS VENCIMENTO, T.VALOR,
       C.RAZAO_SOCIAL AS SACADO, C.CGC, N.DEST_LOGRADOURO || ', ' || N.DEST_NUMERO || ' - ' || N.DEST_BAIRRO AS ENDERECO,
       N.DEST_MUNICIPIO || ' - ' || N.DEST_UF || ' - CEP ' || N.DEST_CEP AS CIDADE
  FROM ERP_MAT.NOTA_SAIDA NS
  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN ERP_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 8) AND T.DATA_BAIXA IS NULL
 ORDER BY NS.NUMERO_NOTA, T.DATA_VENCIMENTO, T.NUMERO_TITULO)SQL"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        Duplicata d;
        d.emitente = q.FieldByName(QStringLiteral("EMITENTE"))->AsString();
        d.cnpjEmitente = FormataCpfCnpj(q.FieldByName(QStringLiteral("CNPJ_EMITENTE"))->AsString());
        d.nota = q.FieldByName(QStringLiteral("NUMERO_NOTA"))->AsString();
        d.emissao = q.FieldByName(QStringLiteral("EMISSAO"))->AsString();
        d.valorNota = q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
        d.numero = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        d.vencimento = q.FieldByName(QStringLiteral("VENCIMENTO"))->AsString();
        d.valor = q.FieldByName(QStringLiteral("VALOR"))->AsFloat();
        d.sacado = q.FieldByName(QStringLiteral("SACADO"))->AsString();
        d.documento = FormataCpfCnpj(q.FieldByName(QStringLiteral("CGC"))->AsString());
        d.endereco = q.FieldByName(QStringLiteral("ENDERECO"))->AsString();
        d.cidade = q.FieldByName(QStringLiteral("CIDADE"))->AsString();
        TExtenso extenso;
        extenso.SetValue(d.valor);
        d.extenso = extenso.Text();
        m_duplicatas << d;
    }
}

int TRelatorioDuplicata::QuantidadeDuplicatas()
{
    if (!m_lido)
        Le();
    return int(m_duplicatas.size());
}

int TRelatorioDuplicata::QuantidadePaginas() { return (QuantidadeDuplicatas() + 1) / 2; }

QPageLayout TRelatorioDuplicata::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioDuplicata::DesenhaPagina(QPainter &p, int pagina)
{
    for (int k = 0; k < 2; ++k)
        if (const int i = pagina * 2 + k; i < QuantidadeDuplicatas())
            Desenha(p, m_duplicatas.at(i), k * kAltura / 2);
}

void TRelatorioDuplicata::Desenha(QPainter &p, const Duplicata &d, double y0)
{
    using erp::relatorio::FonteRelatorio;
    const double x = kMargem, largura = kLargura - 2 * kMargem;
    auto texto = [&](double ty, const QString &t) { p.drawText(QRectF(x + 8, y0 + ty, largura - 16, 16), Qt::AlignLeft | Qt::AlignVCenter, t); };
    p.drawRect(QRectF(x, y0 + 30, largura, 420));
    p.setFont(FonteRelatorio(15, true));
    texto(40, d.emitente);
    p.setFont(FonteRelatorio(11));
    texto(60, QStringLiteral("CNPJ: ") + d.cnpjEmitente);
    p.setFont(FonteRelatorio(15, true));
    texto(90, QStringLiteral("DUPLICATA"));
    p.setFont(FonteRelatorio(11));
    const QString valorNota = FormatFloat(QStringLiteral("#,##0.00"), d.valorNota);
    const QString valor = FormatFloat(QStringLiteral("#,##0.00"), d.valor);
    texto(120, QStringLiteral("Nota Fiscal: %1   Emissão: %2   Valor da Nota: R$ %3").arg(d.nota, d.emissao, valorNota));
    texto(140, QStringLiteral("Duplicata Nº: %1   Valor: R$ %2   Vencimento: %3").arg(d.numero, valor, d.vencimento));
    texto(175, QStringLiteral("Sacado: ") + d.sacado);
    texto(195, QStringLiteral("CNPJ/CPF: ") + d.documento);
    texto(215, QStringLiteral("Endereço: ") + d.endereco);
    texto(235, QStringLiteral("Praça de Pagamento: ") + d.cidade);
    texto(270, QStringLiteral("Valor por extenso: ") + d.extenso);
    texto(320, QStringLiteral("Reconheço(emos) a exatidão desta duplicata de venda mercantil, na importância acima, que pagarei(emos) "));
    texto(336, QStringLiteral("a %1 ou à sua ordem na praça e vencimento indicados.").arg(d.emitente));
    texto(400, QStringLiteral("Em ____/____/______          _______________________________________ Assinatura do Sacado"));
}

}  // namespace edoc
