#include "U_RedesLojas.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"

#include <QBoxLayout>

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QObject *AOwner, TF_DigitacaoPedidoDetalhe *editor)
    : TF_Single_Form5(AOwner), m_editor(editor)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    SetCaption(QStringLiteral("Redes Lojas"));
    B_Adicionar = new TSpeedButton(this, QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"));
    B_Adicionar->SetHint(QStringLiteral("Adicionar Lojas Selecionadas"));
    B_Adicionar->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick);
    cxGridRedesLojas = new TDBGrid(this, QStringLiteral("cxGridRedesLojas"));
    ClientLayout()->addWidget(B_Adicionar);
    ClientLayout()->addWidget(cxGridRedesLojas, 1);

    // Every client of the network (the clients of the same head office, or of the client itself
    // when it is the head office), with the store column it already stands in.
    QStringList colunas;
    for (int n = 1; n <= 50; ++n)
        colunas << QStringLiteral("SELECT %1 AS coluna, d.codigo_cliente_%1 AS codigo_cliente FROM erp_ven.pedido_distribuicao_rede d"
                                  " JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido"
                                  " WHERE i.sequencial_pedido = :sequencial_pedido AND d.codigo_cliente_%1 IS NOT NULL")
                       .arg(n);
    Q_RedesLojas = new TQuery(QStringLiteral("Q_RedesLojas"));
    Q_RedesLojas->SQL.SetText(
        QStringLiteral("WITH colunas AS (SELECT min(coluna) AS coluna, codigo_cliente FROM (%1) x GROUP BY codigo_cliente),"
                       " cliente AS (SELECT c.cgc, c.cgc_matriz FROM erp_ven.pedido p"
                       " JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente WHERE p.sequencial_pedido = :sequencial_pedido)"
                       " SELECT CASE WHEN k.coluna IS NULL THEN 0 ELSE 1 END AS selecionado,"
                       " CASE WHEN k.coluna IS NULL THEN 0 ELSE 1 END AS old_selecao,"
                       " (SELECT count(*) FROM colunas)::integer AS qtde_adicionada, k.coluna, r.codigo_cliente, r.cgc,"
                       " r.nome_fantazia, r.razao_social, s.situacao_cliente,"
                       " CASE WHEN s.situacao_cliente = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END AS descricao_sit_cliente"
                       " FROM erp_fin.cliente r CROSS JOIN cliente c LEFT JOIN colunas k ON k.codigo_cliente = r.codigo_cliente"
                       " CROSS JOIN LATERAL (SELECT coalesce((SELECT h.tipo FROM erp_fin.historico_bloqueio_cliente h"
                       " WHERE h.codigo_cliente = r.codigo_cliente ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1),"
                       " 'D') AS situacao_cliente) s"
                       " WHERE r.cgc_matriz = coalesce(c.cgc_matriz, c.cgc)"
                       " ORDER BY k.coluna NULLS LAST, r.razao_social, r.codigo_cliente")
            .arg(colunas.join(QStringLiteral(" UNION ALL "))));
    Q_RedesLojas->SetCachedUpdates(true);  // the ticks stay in memory
    m_ds = new TDataSource(Q_RedesLojas);
    cxGridRedesLojas->SetDataSource(m_ds);
    // The tick goes through MarcaLoja (blocked clients, at most 50 stores): a click on its cell.
    cxGridRedesLojas->SetReadOnly(true);
    TColumn *tique = cxGridRedesLojas->AddColumn(QStringLiteral("SELECIONADO"), QStringLiteral("Sel."));
    tique->CheckBox = true;
    tique->ValueChecked = QStringLiteral("1");
    tique->ValueUnchecked = QStringLiteral("0");
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_CLIENTE", "Código"}, {"CGC", "CNPJ"}, {"NOME_FANTAZIA", "Fantasia"}, {"RAZAO_SOCIAL", "Razão Social"},
             {"DESCRICAO_SIT_CLIENTE", "Situação"}})
        cxGridRedesLojas->AddColumn(QString::fromLatin1(campo), U(titulo));
    cxGridRedesLojas->OnCellClick = [this](TColumn *coluna) {
        if (coluna->FieldName == QLatin1String("SELECIONADO") && !Q_RedesLojas->IsEmpty())
            MarcaLoja(1 - Q_RedesLojas->FieldByName("SELECIONADO")->AsInteger());
    };
}

TF_DigitacaoPedidoDetalhesRedeLojas::~TF_DigitacaoPedidoDetalhesRedeLojas()
{
    delete m_ds;
    delete Q_RedesLojas;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Q_RedesLojas->Close();
    Q_RedesLojas->ParamByName("sequencial_pedido")->SetAsLargeInt(F_DigitacaoPedido->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_RedesLojas->Open();
    qtdeAdicionada = Q_RedesLojas->IsEmpty() ? 0 : Q_RedesLojas->FieldByName("QTDE_ADICIONADA")->AsInteger();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::MarcaLoja(int selecionado)
{
    TQuery *q = Q_RedesLojas;
    if (q->IsEmpty() || q->FieldByName("SELECIONADO")->AsInteger() == selecionado)
        return;
    if (selecionado == 1) {
        if (q->FieldByName("SITUACAO_CLIENTE")->AsString() == "B") {
            MessageDlg(U("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."), mtError, {mbOK});
            Abort();
        }
        if (qtdeAdicionada + 1 > 50) {
            MessageDlg(U("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."), mtError,
                       {mbOK});
            Abort();
        }
        ++qtdeAdicionada;
    } else {
        --qtdeAdicionada;
    }
    q->Edit();
    q->FieldByName("SELECIONADO")->SetAsInteger(selecionado);
    q->Post();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasSelecionadas()
{
    QList<qint64> adicionadas, removidas;
    TQuery *q = Q_RedesLojas;
    for (q->First(); !q->Eof(); q->Next()) {
        const int antes = q->FieldByName("OLD_SELECAO")->AsInteger();
        const int agora = q->FieldByName("SELECIONADO")->AsInteger();
        if (antes == 0 && agora == 1)
            adicionadas << q->FieldByName("CODIGO_CLIENTE")->AsLargeInt();
        else if (antes == 1 && agora == 0)
            removidas << q->FieldByName("CODIGO_CLIENTE")->AsLargeInt();
    }
    m_editor->GravaLojasSelecionadas(adicionadas, removidas);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(TObject *)
{
    GravaLojasSelecionadas();
    Close();
}
