#pragma once
// Report templates kept as data in the database (invoice print layouts, "R" document models):
// a small line-oriented text that places texts, lines and boxes on a page and repeats a detail
// band over the rows of a data pipeline. The template reads its data through named pipelines
// (snapshots of queries) by the placeholders {PIPELINE.COLUMN} or {COLUMN} (the first pipeline);
// {PAGINA} and {PAGINAS} give the page number and count. Units are millimetres.
//
//   # comment
//   PAGINA Custom                   the paper form of that name (SetCustomForm), or
//   PAGINA A4 | PAGINA 180 180      a standard size, or width and height
//   FONTE 9 [NEGRITO] [ITALICO]     the font of the elements that follow
//   TEXTO 10 12 Nota {RBpp_NotaFiscal.NUMERO_DOCUMENTO}
//   DIREITA 170 12 {RBpp_NotaFiscal.TOTAL_PRODUTOS}      text ending at x
//   LINHA 10 20 170 20
//   CAIXA 10 25 160 40
//   DETALHE RBpp_ItemNota 30 5 20   rows of the pipeline from y 30, 5 mm apart, 20 per page
//     TEXTO 12 0 {CODIGO_PRODUTO}   y relative to the row; {COLUMN} of the band's pipeline
//   FIM
//
// Static elements show the first row of their pipeline and repeat on every page; the detail
// rows that do not fit go to further pages.
#include "U_Preview.h"

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

class TDataSet;

namespace edoc::modelo {

// The rows of a query as texts, read once; the name is the one the template uses.
struct TPipeline {
    QString nome;
    QStringList colunas;
    QList<QStringList> linhas;
    static TPipeline DeDataSet(const QString &nome, TDataSet &dados);
};

// The workstation's paper forms defined by name (the printer form "Custom" of the invoice
// layouts): defining a name again replaces it, so there is only ever one form of a name. The
// form defined last is the selected one: a template without PAGINA prints on it (else on A4).
void SetCustomForm(const QString &FormName, int ax, int ay);  // width and height in centimetres
bool FormularioDefinido(const QString &FormName, QPageSize *tamanho = nullptr);
int QuantidadeFormularios();

class TRelatorioModelo : public TRelatorio {
public:
    // Raises Exception naming the line when the template cannot be read or names an unknown
    // pipeline or column.
    TRelatorioModelo(const QString &nome, const QString &modelo, QList<TPipeline> pipelines);

    QString TituloRelatorio() const override { return m_nome; }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;
    QPageSize TamanhoPagina() const { return m_tamanho; }

private:
    enum class Tipo { Texto, Direita, Linha, Caixa };
    struct Elemento {
        Tipo tipo;
        double x = 0, y = 0, w = 0, h = 0;
        QString texto;
        int fonte = 0;
    };
    struct Detalhe {
        int pipeline = -1;
        double y = 0, altura = 5;
        int linhas = 1;
        QList<Elemento> elementos;
    };
    struct Fonte {
        double pontos = 9;
        bool negrito = false, italico = false;
    };
    QString Preenche(const QString &texto, int pipelinePadrao, int linha, int pagina) const;
    void Desenha(QPainter &p, const Elemento &e, double dy, int pipeline, int linha, int pagina) const;
    void ConfereCampos(const QString &texto, int pipelinePadrao, int numeroLinha) const;

    QString m_nome;
    QList<TPipeline> m_pipelines;
    QPageSize m_tamanho;
    QList<Fonte> m_fontes;
    QList<Elemento> m_fixos;
    QList<Detalhe> m_detalhes;
};

}  // namespace edoc::modelo
