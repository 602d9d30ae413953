#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include "Dialogs.h"
#include "StdCtrls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace erp::entrada::xml;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
QString dinheiro(Currency c) { return QString::number(c.cents() / 100.0, 'f', 2); }
QString dia(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(QObject *AOwner, TImportacaoXml &importacao)
    : TForm(AOwner), m_imp(importacao)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"));
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    SetPosition(poDesktopCenter);
    resize(900, 420);
    rVALOR_TOTAL = importacao.Cabecalho().valorTotalNumero;
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    btnAdicionaVencimento = new TButton(this, QStringLiteral("btnAdicionaVencimento"), QStringLiteral("Adiciona no Vencimento"));
    B_Sair = new TButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    barra->addWidget(btnAdicionaVencimento);
    barra->addStretch(1);
    barra->addWidget(B_Sair);
    raiz->addLayout(barra);
    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({U("Data Emissão"), U("Número Título"), QStringLiteral("Origem"), QStringLiteral("Vencimento"),
                                        U("Valor Aberto"), U("Data Liquidação"), QStringLiteral("Fornecedor")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBGrid1->setSortingEnabled(true);  // a click on a column's title sorts by it
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < DBGrid1->columnCount(); ++c)  // every title whole
        DBGrid1->setColumnWidth(c, qMax(DBGrid1->columnWidth(c),
                                        DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(
                                            DBGrid1->horizontalHeaderItem(c)->text()) + 28));
    raiz->addWidget(DBGrid1, 1);
    btnAdicionaVencimento->OnClick = [this](TObject *) { btnAdicionaVencimentoClick(); };
    B_Sair->OnClick = [this](TObject *) { Close(); };
    carrega();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::carrega()
{
    DBGrid1->setSortingEnabled(false);
    DBGrid1->setRowCount(0);
    QSet<qint64> tomados;
    for (const TituloImportacao &t : std::as_const(m_imp.Titulos))
        if (t.adiantamento > 0)
            tomados << t.adiantamento;
    for (const AdiantamentoImportacao &a : std::as_const(m_imp.Adiantamentos)) {
        if (tomados.contains(a.titulo))
            continue;
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QStringList textos{dia(a.emissao), a.numero, a.origem, dia(a.vencimento), dinheiro(a.aberto),
                                 a.liquidado ? QStringLiteral("Sim") : QString(), m_imp.NomeEmitente};
        for (int c = 0; c < textos.size(); ++c) {
            auto *it = new QTableWidgetItem(textos[c]);
            it->setData(Qt::UserRole, a.titulo);
            DBGrid1->setItem(r, c, it);
        }
    }
    DBGrid1->setSortingEnabled(true);
}

bool TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick()
{
    QList<qint64> escolhidos;
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, 0) && DBGrid1->item(r, 0)->isSelected())
            escolhidos << DBGrid1->item(r, 0)->data(Qt::UserRole).toLongLong();
    if (escolhidos.isEmpty()) {
        MessageDlg(U("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), mtError, {mbOK});
        DBGrid1->setFocus();
        return false;
    }
    auto adiantamento = [this](qint64 titulo) -> const AdiantamentoImportacao * {
        for (const AdiantamentoImportacao &a : std::as_const(m_imp.Adiantamentos))
            if (a.titulo == titulo)
                return &a;
        return nullptr;
    };
    if (escolhidos.size() > 1) {
        Currency soma;
        for (qint64 t : std::as_const(escolhidos))
            if (const AdiantamentoImportacao *a = adiantamento(t))
                soma += a->aberto;
        if (soma == Currency() && rVALOR_TOTAL == Currency()) {
            MessageDlg(U("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"), mtWarning, {mbOK});
            return false;
        }
        if (soma > rVALOR_TOTAL) {
            MessageDlg(U("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"),
                       mtWarning, {mbOK});
            return false;
        }
    }
    // By due date (however the grid is sorted); an advance not paid yet stops the walk (those
    // before it stay taken).
    const QList<AdiantamentoImportacao> todos = m_imp.Adiantamentos;
    for (const AdiantamentoImportacao &x : todos) {
        const qint64 titulo = x.titulo;
        if (!escolhidos.contains(titulo))
            continue;
        const AdiantamentoImportacao *a = &x;
        if (!a->liquidado) {
            MessageDlg(U("O adiantamento não está liquidado! Efetue a liquidação deste título (") + a->numero +
                           U(") para poder inclui-lo nos Vencimentos desta Nota!"),
                       mtError, {mbOK});
            carrega();
            return false;
        }
        m_imp.UsaAdiantamento(titulo);
    }
    carrega();
    return true;
}
