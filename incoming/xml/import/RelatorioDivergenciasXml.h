#pragma once
// "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA": the divergences the tax
// authority reported on the NF-e XML a company imported on a day (erp_mat.divergencia_xml with the
// authority's text of each code), one line each, on A4 pages with the company, the user and the
// emission; previewed from the import form's "&Imprimir Divergencias".
#include "U_Preview.h"

#include <QDate>
#include <QList>
#include <QString>

class TDatabase;

namespace erp::entrada::xml {

struct DivergenciaXml {
    QDate dataImportacao;
    QString codigo, descricao, chave, usuario;
};

QList<DivergenciaXml> LeDivergenciasXml(TDatabase *database, int empresa, const QDate &dia);

class TRelatorioDivergenciasXml : public TRelatorio {
public:
    TRelatorioDivergenciasXml(QString empresa, QList<DivergenciaXml> linhas, QString usuario, QDateTime emissao);
    QString TituloRelatorio() const override;
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;
    static constexpr int kLinhasPorPagina = 40;
    // The texts of page `pagina` (0-based) in the order drawn, for the tests.
    QStringList TextosPagina(int pagina) const;

private:
    QString m_empresa, m_usuario;
    QList<DivergenciaXml> m_linhas;
    QDateTime m_emissao;
};

// The preview of the company's divergences of today.
void ImprimeDivergenciasXml(TDatabase *database, int empresa);

}  // namespace erp::entrada::xml
