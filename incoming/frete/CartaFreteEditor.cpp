/*
 * Builds a read-only group inside the invoice editor's top right panel and fills it from one query
 * through a shared data source. The constructor creates the controls once and leaves the group
 * hidden. Abre then decides from the invoice list's current row whether to run the query and show
 * the group, so it has to be called again whenever the invoice changes.
 */
#include "CartaFreteEditor.h"

#include "DBCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QFormLayout>
#include <QGridLayout>

TCartaFreteEditor::TCartaFreteEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    gbCartaFrete = new TGroupBox(ed->pnTopoDireito, QStringLiteral("gbCartaFrete"), QStringLiteral("Carta Frete"));
    auto *g = new QGridLayout(gbCartaFrete);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    Q_CartaFrete.SetName(QStringLiteral("Q_CartaFrete"));
    // The upper-case field names used by the texts below are the aliases given here. The outer
    // join on the company keeps the letter visible when its company is not registered.
    Q_CartaFrete.SQL.SetText(QStringLiteral(
        "SELECT c.id_cte AS chave_cte, c.numero_documento AS numero_cte, c.valor_prestacao_servico_total AS valor_cte,\n"
        "       cf.sequencial_carta_frete AS chave_carta_frete, concat(c.serie, c.numero_documento) AS carta_frete,\n"
        "       cf.valor_subcontratacao AS valor_carta_frete, e.codigo_empresa || ' - ' || e.razao_social AS empresa\n"
        "  FROM erp_fis.cte_carta_frete cf\n"
        "  JOIN erp_fis.cte c ON c.id_cte = cf.id_cte\n"
        "  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = c.codigo_empresa\n"
        " WHERE cf.sequencial_carta_frete = :SEQUENCIAL_CARTA_FRETE"));
    Q_CartaFrete.AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_CTE", "VALOR_CARTA_FRETE"})
            d->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DS_CartaFrete.SetDataSet(&Q_CartaFrete);
    int i = 0;
    // Two pairs of label and value go on each grid row, placed by the running counter: the fourth
    // pair (i = 3) gets row 1, its label in column 2 and its value in column 3.
    auto texto = [&](TDBText *&t, const char *campo, const char *rotulo) {
        t = new TDBText(gbCartaFrete, QString());
        t->SetDataSource(&DS_CartaFrete);
        t->SetDataField(QString::fromLatin1(campo));
        g->addWidget(new TLabel(gbCartaFrete, QString(), QString::fromUtf8(rotulo)), i / 2, (i % 2) * 2);
        g->addWidget(t, i / 2, (i % 2) * 2 + 1);
        ++i;
    };
    texto(DBText_ChaveCTe, "CHAVE_CTE", "Chave CTe");
    texto(DBText_NumeroCTe, "NUMERO_CTE", "Número CTe");
    texto(DBText_ValorCTe, "VALOR_CTE", "Valor CTe");
    texto(DBText_ChaveCarta, "CHAVE_CARTA_FRETE", "Chave Carta Frete");
    texto(DBText_CartaFrete, "CARTA_FRETE", "Carta Frete");
    texto(DBText_ValorCarta, "VALOR_CARTA_FRETE", "Vlr Carta Frete");
    texto(DBText_Empresa, "EMPRESA", "Empresa");
    gbCartaFrete->SetVisible(false);
    if (auto *f = qobject_cast<QFormLayout *>(ed->pnTopoDireito->layout()))
        f->addRow(gbCartaFrete);
}

void TCartaFreteEditor::Abre()
{
    // FindField answers null when the list's query lacks the column, which counts here as an
    // invoice without a letter.
    TField *carta = m_ed->Lista->Q_Nota_Entrada.FindField(QStringLiteral("SEQUENCIAL_CARTA_FRETE"));
    // Closed before the test, so that a hidden group keeps no data of the previous invoice.
    Q_CartaFrete.Close();
    if (!carta || carta->IsNull()) {
        gbCartaFrete->SetVisible(false);
        return;
    }
    Q_CartaFrete.ParamByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->SetAsLargeInt(carta->AsLargeInt());
    Q_CartaFrete.Open();
    gbCartaFrete->SetVisible(true);
}
