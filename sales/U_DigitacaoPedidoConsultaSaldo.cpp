#include "U_DigitacaoPedidoConsultaSaldo.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Format.h"
#include "Handlers.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QBoxLayout>
#include <QPageSize>
#include <QPainter>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The allotment of a day by product for a region (:REGIAO_VENDA) or a team (:CODIGO_EQUIPE_VENDA),
// only products with an initial quantity; nulls count as 0.
QString SqlConsulta(bool regiao)
{
    const QString tabela = regiao ? QStringLiteral("erp_ven.disponibilidade_regiao")
                                  : QStringLiteral("erp_ven.disponibilidade_equipe_venda");
    const QString chave = regiao ? QStringLiteral("d.sequencial_regiao_venda = :REGIAO_VENDA")
                                 : QStringLiteral("d.codigo_equipe_venda = :CODIGO_EQUIPE_VENDA");
    const QString nome =
        regiao ? QStringLiteral("(SELECT to_char(rv.sequencial_regiao_venda, 'fm000') || ' - ' || rv.nome"
                                "   FROM erp_fin.regiao_venda rv WHERE rv.sequencial_regiao_venda = d.sequencial_regiao_venda)"
                                " AS regiao_venda")
               : QStringLiteral("(SELECT ev.codigo_equipe_venda || ' - ' || ev.descricao FROM erp_ven.equipe_venda ev"
                                "   WHERE ev.codigo_equipe_venda = d.codigo_equipe_venda) AS equipe_venda");
    return QStringLiteral(
               "SELECT upper(session_user) AS usuario, dv.data, %3,"
               "       substr(to_char(p.codigo_produto::numeric, 'fm000000') || '-' || p.nome, 1, 210) AS descricao_produto,"
               "       coalesce(d.quantidade_inicial, 0) + coalesce(d.quantidade_realocada, 0) AS estoque,"
               "       coalesce(d.quantidade_vendida, 0) AS vendidos,"
               "       coalesce(d.quantidade_inicial, 0) + coalesce(d.quantidade_realocada, 0)"
               "         - coalesce(d.quantidade_vendida, 0) AS disponivel"
               "  FROM erp_ven.disponibilidade_venda dv"
               "  JOIN erp_ven.disponibilidade_produto dp ON dp.id_disponibilidade_venda = dv.id_disponibilidade_venda"
               "  JOIN %1 d ON d.id_disponibilidade_produto = dp.id_disponibilidade_produto"
               "  JOIN erp_ven.produto p ON p.sequencial_produto = dp.sequencial_produto"
               " WHERE dv.codigo_empresa = :CODIGO_EMPRESA AND dv.data = :DATA AND %2"
               "   AND coalesce(d.quantidade_inicial, 0) > 0"
               " ORDER BY p.nome")
        .arg(tabela, chave, nome);
}

}  // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoConsultaSaldo"));
    SetCaption(QStringLiteral("Consulta Saldo Estoque"));
    Q_ConsultaEstoqueR = new TQuery(QStringLiteral("Q_ConsultaEstoqueR"));
    Q_ConsultaEstoqueR->SQL.SetText(SqlConsulta(true));
    Q_ConsultaEstoqueE = new TQuery(QStringLiteral("Q_ConsultaEstoqueE"));
    Q_ConsultaEstoqueE->SQL.SetText(SqlConsulta(false));
    DS_Consulta = new TDataSource(nullptr);
    cxGrid = new TDBGrid(this, QStringLiteral("cxGrid"));
    cxGrid->SetDataSource(DS_Consulta);
    cxGrid->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), U("Descrição Produto"));
    cxGrid->AddColumn(QStringLiteral("ESTOQUE"), QStringLiteral("Alocado "));
    cxGrid->AddColumn(QStringLiteral("VENDIDOS"), QStringLiteral("Vendidos"));
    cxGrid->AddColumn(QStringLiteral("DISPONIVEL"), QStringLiteral("Saldo p/ Venda"));
    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"));
    SpeedButton1->OnClick = Handler(this, &TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click);
    ClientLayout()->addWidget(SpeedButton1);
    ClientLayout()->addWidget(cxGrid);
}

TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo()
{
    delete DS_Consulta;
    delete Q_ConsultaEstoqueR;
    delete Q_ConsultaEstoqueE;
}

TQuery *TF_DigitacaoPedidoConsultaSaldo::Consulta() const
{
    if (vFiltro_digitacao_pedido == QStringLiteral("R"))
        return Q_ConsultaEstoqueR;
    if (vFiltro_digitacao_pedido == QStringLiteral("E"))
        return Q_ConsultaEstoqueE;
    return nullptr;
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    const qint64 empresa = F_DigitacaoPedido->CodigoEmpresa;
    vFiltro_digitacao_pedido = RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("filtro_digitacao_pedido"),
                                            QStringLiteral("codigo_empresa"), empresa)
                                   .toString();
    TQuery *q = Consulta();
    if (!q)
        return;
    q->Close();
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateToDateTime(F_DigitacaoPedido->Data));
    if (q == Q_ConsultaEstoqueR)
        q->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetAsInteger(F_DigitacaoPedido->RegVenda().toInt());
    else
        q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsInteger(F_DigitacaoPedido->EqpVenda().trimmed().toInt());
    q->Open();
    DS_Consulta->SetDataSet(q);
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(TObject *)
{
    TQuery *q = Consulta();
    if (!q)
        return;
    TRelatorioSaldoEstoque relatorio(q, q == Q_ConsultaEstoqueR);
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

// ---- the printed balance -------------------------------------------------------------------------

namespace {
constexpr int kLinhasPorPagina = 50;
}

int TRelatorioSaldoEstoque::QuantidadePaginas()
{
    const int n = m_consulta->Active() ? m_consulta->RecordCount() : 0;
    return std::max(1, (n + kLinhasPorPagina - 1) / kLinhasPorPagina);
}

QPageLayout TRelatorioSaldoEstoque::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioSaldoEstoque::DesenhaPagina(QPainter &painter, int pagina)
{
    QFont f = painter.font();
    f.setFamily(QStringLiteral("Arial"));
    f.setPixelSize(26);
    f.setBold(true);
    painter.setFont(f);
    if (auto logo = LogotipoEmpresa())
        painter.drawImage(QRect(38, 20, 110, 45), *logo);
    painter.drawText(QRect(0, 25, 794, 34), Qt::AlignHCenter, QStringLiteral("Saldo Estoque"));
    f.setPixelSize(12);
    f.setBold(false);
    painter.setFont(f);
    m_consulta->First();
    const QString usuario = m_consulta->IsEmpty() ? UsuarioAtual() : m_consulta->FieldByName(QStringLiteral("USUARIO"))->AsString();
    if (!m_consulta->IsEmpty()) {
        painter.drawText(38, 85, (m_regiao ? U("Região de Venda: ") : U("Equipe de Venda: ")) +
                                     m_consulta->FieldByName(m_regiao ? QStringLiteral("REGIAO_VENDA")
                                                                      : QStringLiteral("EQUIPE_VENDA"))->AsString());
        painter.drawText(560, 85, QStringLiteral("Data: ") +
                                      FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                     m_consulta->FieldByName(QStringLiteral("DATA"))->AsDateTime()));
    }
    int y = 110;
    auto linha = [&](const QString &produto, const QString &a, const QString &v, const QString &s) {
        painter.drawText(38, y, produto);
        painter.drawText(QRect(450, y - 13, 100, 16), Qt::AlignRight, a);
        painter.drawText(QRect(560, y - 13, 100, 16), Qt::AlignRight, v);
        painter.drawText(QRect(660, y - 13, 100, 16), Qt::AlignRight, s);
    };
    linha(QStringLiteral("Produto"), QStringLiteral("Alocado"), QStringLiteral("Vendido"), QStringLiteral("Saldo para Venda"));
    m_consulta->SetRecNo(pagina * kLinhasPorPagina + 1);
    for (int i = 0; i < kLinhasPorPagina && !m_consulta->Eof() && !m_consulta->IsEmpty(); ++i, m_consulta->Next()) {
        y += 18;
        if (i % 2 == 0)
            painter.fillRect(QRect(36, y - 13, 726, 17), QColor(0xDB, 0xDB, 0xDB));  // colour 14408667
        auto num = [&](const char *c) {
            return FormatFloat(QStringLiteral("#,0.000"), m_consulta->FieldByName(QString::fromLatin1(c))->AsFloat());
        };
        linha(m_consulta->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString(), num("ESTOQUE"), num("VENDIDOS"),
              num("DISPONIVEL"));
    }
    painter.drawText(38, 1123 - 40, QStringLiteral("Sistemas Corporativos - RB"));
    painter.drawText(300, 1123 - 40, U("Emissão: ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor()));
    painter.drawText(500, 1123 - 40, QStringLiteral("Pag.: %1").arg(pagina + 1));
    painter.drawText(600, 1123 - 40, U("Usuário: ") + usuario);
}
