// Agronomic prescriptions of the invoices of an agricultural company and the delivery order of
// the load list, from the invoiced-notes panel.
#include "U_Nota_Faturada.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Menus.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Faturada_Operacoes.h"
#include "U_Ordem_Entrega.h"
#include "U_PesquisaGlobal2.h"
#include "U_Preview.h"

#include <QApplication>
#include <QHBoxLayout>

namespace {

// One row per issued prescription of an invoice item; `filtro` keeps the invoices of key 1 or
// the issues of key 0.
QString SqlReceituario(const QString &filtro)
{
    return QStringLiteral(
               "/*PRG#4492*/ SELECT er.numero_receita, art.numero_art, cl.razao_social AS razao_social_cliente,\n"
               " 'Nota Fiscal Nr. ' || n.nota_saida AS nota_saida,\n"
               " CASE WHEN pr.id_propriedade_rural IS NULL THEN '' ELSE coalesce(pr.nome, '') || ' / ' || coalesce(pr.endereco, '')\n"
               "   || ' - ' || coalesce(pr.cidade, '') END AS nome_propriedade,\n"
               " cu.descricao AS descricao_cultura, pg.nome_comum AS diagnostico, pu.nome AS nome_comercial,\n"
               " round(q.quantidade / nullif(rc.dose, 0), 6) AS area, rc.unidade_medida_area, rc.descricao_unidade_area,\n"
               " to_char(rc.dose, 'FM999999990.000') || ' ' || coalesce(rc.unidade_dose, '') || '/' || coalesce(rc.unidade_medida_area, '')\n"
               "   AS dosagem_aplicacao,\n"
               " rc.numero_aplicacao, rc.formulacao, rc.modalidade_aplicacao,\n"
               " rpad(left(p.codigo_produto, 8), 8) || ' - ' || p.nome AS produto, q.quantidade AS total_adquirir,\n"
               " pu.codigo_unidade_medida AS medida_adquirir, rc.concentracao, rc.epoca_aplicacao, rc.intervalo_seguranca,\n"
               " rc.manejo, rc.recomendacao, ag.nome AS nome_agronomo,\n"
               " coalesce(ag.endereco, '') || ' ' || coalesce(ag.bairro, '') || ' - ' || coalesce(ag.cidade, '') || '/' ||\n"
               "   coalesce(ag.uf, '') AS endereco_agronomo,\n"
               " n.data_emissao, ag.cpf AS cpf_agronomo, ag.crea AS crea_agronomo, ag.visto AS visto_agronomo,\n"
               " n.sequencial_nota_saida, er.id_emissao_receituario\n"
               "FROM erp_agr.emissao_receituario er\n"
               "JOIN erp_ven.item_saida_produto i ON i.id_item_saida_produto = er.id_item_saida_produto\n"
               "JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida\n"
               "JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
               "JOIN erp_agr.receituario rc ON rc.id_receituario = er.id_receituario\n"
               "JOIN erp_ven.produto pu ON pu.sequencial_produto = rc.sequencial_produto\n"
               "JOIN erp_ven.item_pedido ip ON ip.sequencial_pedido = n.sequencial_pedido AND ip.sequencial_produto = pu.sequencial_produto\n"
               " AND ip.id_cultura = rc.id_cultura\n"
               "CROSS JOIN LATERAL (SELECT erp_agr.quantidade_adquirir(i.sequencial_produto, i.quantidade) AS quantidade) q\n"
               "LEFT JOIN erp_agr.cultura cu ON cu.id_cultura = rc.id_cultura\n"
               "LEFT JOIN erp_agr.praga pg ON pg.id_praga = rc.id_praga\n"
               "LEFT JOIN erp_agr.agronomo ag ON ag.id_agronomo = er.id_agronomo\n"
               "LEFT JOIN erp_agr.agronomo_art art ON art.id_agronomo_art = er.id_agronomo_art\n"
               "LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente\n"
               "LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural\n"
               "WHERE %1\n"
               "ORDER BY n.nota_saida, er.numero_receita")
        .arg(filtro);
}

const char *const kSelecione = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";

// The lines of a long text, each cleaned for the dot-matrix printer.
QStringList Linhas(const QString &texto, int maximo)
{
    QStringList linhas = QString(texto).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (texto.isEmpty())
        linhas.clear();
    linhas = linhas.mid(0, maximo);
    for (QString &l : linhas)
        l = RetiraCaracteresEspeciais(l);
    return linhas;
}

}  // namespace

void TF_Nota_Faturada::PreparaReceituarios()
{
    Q_Receituario.SetName(QStringLiteral("Q_Receituario"));
    Q_Receituario.SQL.SetText(SqlReceituario(
        QStringLiteral("er.id_emissao_receituario IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)")));
    Q_Ordem_Carregamento.SetName(QStringLiteral("Q_Ordem_Carregamento"));
    Q_Ordem_Carregamento.SQL.SetText(notas::SqlOrdemEntrega());
    RDReceituario = new TRDprint;
    RDReceituario->TitulodoRelatorio = QStringLiteral("Receituário Agronômico");
    F_Receituarios = CreateForm<TF_Receituarios>(this, this);
}

// Agricultural companies print the delivery order, and the prescriptions of their live
// invoices (not of return operations).
void TF_Nota_Faturada::AtualizaBotoesAgricolas()
{
    const bool vazio = !Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty();
    const bool agricola = !vazio && RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()) ==
                                        QLatin1String("AGRI");
    b_ordem_entrega->SetVisible(agricola);
    const QString situacao = vazio ? QString() : Q_Nota_Fiscal.FieldByName(QStringLiteral("situacao"))->AsString();
    b_receituario->SetVisible(agricola && !situacao.startsWith(QLatin1Char('C')) && !situacao.startsWith(QLatin1Char('R')) &&
                              Q_Nota_Fiscal.FieldByName(QStringLiteral("operacao_pedido"))->AsString() != QLatin1String("R"));
}

QString TF_Nota_Faturada::ProdutosSemCultura() const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT string_agg(codigo_produto, ',' ORDER BY codigo_produto) AS v FROM (SELECT DISTINCT p.codigo_produto"
        " FROM erp_ven.item_saida_produto i JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida"
        " JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " LEFT JOIN erp_ven.item_pedido ip ON ip.sequencial_pedido = n.sequencial_pedido"
        "   AND ip.sequencial_produto = erp_agr.produto_unitario(i.sequencial_produto)"
        " WHERE i.sequencial_nota_saida = :NOTA AND ip.id_cultura IS NULL) x"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt());
    q.Open();
    return q.FieldByName(QStringLiteral("v"))->AsString();
}

void TF_Nota_Faturada::b_receituarioClick(TObject *)
{
    F_Receituarios->Q_ReceituarioB.Close();
    LimpaClausulaIn(1);
    ExigeSelecao(QString::fromUtf8(kSelecione));
    const QString semCultura = ProdutosSemCultura();
    if (!semCultura.isEmpty())
        MessageDlg(QStringLiteral("As receitas para os produtos %1 não foram geradas porque não possuem culturas no cadastro de pedidos !")
                       .arg(semCultura),
                   mtInformation, {mbOK});
    const TBookmark marca = Q_Nota_Fiscal.GetBookmark();
    Q_Nota_Fiscal.DisableControls();
    QVariant agronomo;  // chosen once for the run
    try {
        for (qint64 chave : Selecionadas) {
            if (!Q_Nota_Fiscal.Locate(QStringLiteral("sequencial_nota_saida"), chave))
                continue;
            const QString d = Q_Nota_Fiscal.FieldByName(QStringLiteral("descricao_situacao"))->AsString();
            if (d == QLatin1String("Cancelada") || d == QLatin1String("Denegada"))
                continue;
            TQuery emitidas;
            emitidas.SQL.SetText(QStringLiteral("SELECT count(*) AS v FROM erp_agr.emissao_receituario e JOIN erp_ven.item_saida_produto i"
                                                " ON i.id_item_saida_produto = e.id_item_saida_produto WHERE i.sequencial_nota_saida = :NOTA"));
            emitidas.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(chave);
            emitidas.Open();
            if (emitidas.FieldByName(QStringLiteral("v"))->AsInteger() > 0) {
                InsereClausulaIn(1, QVariant(chave));
                continue;
            }
            if (agronomo.isNull()) {
                if (!F_PesquisaGlobal2)
                    F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
                agronomo = F_PesquisaGlobal2->Open(
                    QStringLiteral("SELECT a.nome AS \"Nome\", a.id_agronomo AS \"Código\", a.cpf AS \"CPF\" FROM erp_agr.agronomo a"
                                   " WHERE EXISTS (SELECT 1 FROM erp_agr.agronomo_art t WHERE t.id_agronomo = a.id_agronomo"
                                   " AND t.encerrado = 0) ORDER BY a.nome"),
                    2, 1, 1, pgWordSearch);
            }
            if (agronomo.isNull())
                continue;  // no agronomist: this invoice is skipped, the next one asks again
            InsereClausulaIn(1, QVariant(chave));
            notas::EmiteReceituarios(agronomo.toLongLong(), chave);
        }
    } catch (...) {
        Q_Nota_Fiscal.GotoBookmark(marca);
        Q_Nota_Fiscal.EnableControls();
        throw;
    }
    Q_Nota_Fiscal.GotoBookmark(marca);
    Q_Nota_Fiscal.EnableControls();
    F_Receituarios->Selecionados.clear();
    F_Receituarios->Q_ReceituarioB.Open();
    F_Receituarios->ShowModal();
}

void TF_Nota_Faturada::Imprime_Receituario()
{
    TQuery &q = Q_Receituario;
    q.Close();
    q.Open();
    TRDprint &rd = *RDReceituario;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 166;
    rd.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    rd.Abrir();
    if (!rd.Setup()) {
        rd.Abortar();
        Abort();
    }
    const TEstilos c17{TEstilo::comp17};
    bool primeira = true;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!primeira)
            rd.Novapagina();
        primeira = false;
        auto c = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        rd.Imp(5, 49, CompletaEsquerda(FormatFloat(QStringLiteral("0"), c("numero_receita")->AsFloat()), 8));
        rd.Imp(5, 70, CompletaEsquerda(FormatFloat(QStringLiteral("0"), c("numero_art")->AsFloat()), 12));
        rd.Imp(8, 5, c("razao_social_cliente")->AsString());
        rd.Imp(10, 60, c("nota_saida")->AsString());
        rd.Imp(11, 5, c("nome_propriedade")->AsString());
        rd.Imp(14, 5, c("descricao_cultura")->AsString());
        rd.Imp(14, 30, c("diagnostico")->AsString());
        rd.ImpF(18, 5, c("nome_comercial")->AsString(), c17);
        rd.ImpF(18, 30, CompletaEsquerda(FormatFloat(QStringLiteral(",0.00####"), c("area")->AsFloat()), 12), c17);
        rd.ImpF(18, 40, c("descricao_unidade_area")->AsString(), c17);
        rd.Imp(18, 50, c("dosagem_aplicacao")->AsString());
        rd.Imp(18, 78, CompletaEsquerda(c("numero_aplicacao")->AsString(), 3));
        rd.ImpF(21, 5, c("formulacao")->AsString(), c17);
        rd.Imp(21, 30, c("modalidade_aplicacao")->AsString());
        rd.Imp(21, 71, FormatFloat(QStringLiteral(",0.0000"), c("total_adquirir")->AsFloat()));
        rd.Imp(21, 90, c("medida_adquirir")->AsString());
        rd.ImpF(24, 5, c("concentracao")->AsString(), c17);
        rd.Imp(24, 30, c("epoca_aplicacao")->AsString());
        rd.Imp(24, 71, c("intervalo_seguranca")->AsString());
        // Long texts: a line of 126 characters or more takes two printed lines (the rest is cut).
        auto texto = [&](int linha, const QString &t, int maximo) {
            for (const QString &l : Linhas(t, maximo)) {
                if (l.size() < 126) {
                    rd.ImpF(linha++, 5, l, c17);
                } else {
                    rd.ImpF(linha++, 5, l.left(125), c17);
                    rd.ImpF(linha++, 5, l.mid(125, 125), c17);
                }
            }
        };
        texto(26, c("manejo")->AsString(), 11);
        texto(37, c("recomendacao")->AsString(), 13);
        rd.Imp(52, 26, c("nome_agronomo")->AsString());
        rd.Imp(54, 12, c("endereco_agronomo")->AsString());
        rd.Imp(56, 7, c("data_emissao")->IsNull() ? QString()
                                                  : FormatDateTime(QStringLiteral("dd/mm/yyyy"), c("data_emissao")->AsDateTime()));
        rd.Imp(56, 32, c("cpf_agronomo")->AsString());
        rd.Imp(56, 60, c("crea_agronomo")->AsString());
        rd.Imp(56, 82, c("visto_agronomo")->AsString());
    }
    rd.Fechar();
}

// The delivery order of the current invoice's load list: its generated and printed invoices.
void TF_Nota_Faturada::b_ordem_entregaClick(TObject *)
{
    const qint64 romaneio = Q_Nota_Fiscal.IsEmpty() ? RomaneioAtual()
                                                    : Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_romaneio"))->AsLargeInt();
    LimpaClausulaIn(0);
    TQuery notas;
    notas.SQL.SetText(QStringLiteral("SELECT sequencial_nota_saida FROM erp_mat.nota_saida WHERE sequencial_romaneio = :ROMANEIO"
                                     " AND situacao IN ('G', 'I') AND coalesce(origem, ' ') <> 'M' AND erp.permissao_empresa(codigo_empresa) = 1"
                                     " ORDER BY nota_saida"));
    notas.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(romaneio);
    notas.Open();
    for (notas.First(); !notas.Eof(); notas.Next())
        InsereClausulaIn(0, QVariant(notas.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt()));
    if (notas.IsEmpty()) {
        MessageDlg(QStringLiteral("Não há ordens de entrega a serem impressas !"), mtInformation, {mbOK});
        Abort();
    }
    notas::MostraOrdemEntrega(Q_Ordem_Carregamento);
}

// ---- the prescriptions list ---------------------------------------------------------------------

TF_Receituarios::TF_Receituarios(QObject *AOwner, TF_Nota_Faturada *painel) : TF_Single_Form(AOwner), m_painel(painel)
{
    SetName(QStringLiteral("F_Receituarios"));
    SetCaption(QStringLiteral("Receituarios"));
    Q_ReceituarioB.SetName(QStringLiteral("Q_ReceituarioB"));
    Q_ReceituarioB.SQL.SetText(
        SqlReceituario(QStringLiteral("n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 1)")));
    DS_ReceituarioB.SetDataSet(&Q_ReceituarioB);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_ReceituarioB);
    DBGrid1->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"NUMERO_RECEITA", "Receita"}, {"NOTA_SAIDA", "Nota"}, {"PRODUTO", "Produto"}, {"RAZAO_SOCIAL_CLIENTE", "Cliente"},
        {"NOME_PROPRIEDADE", "Propriedade"}, {"DESCRICAO_CULTURA", "Cultura"}, {"DIAGNOSTICO", "Diagnóstico"}};
    for (const auto &[campo, titulo] : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // A click with Ctrl adds the row to the selection or takes it out; a plain click selects it alone.
    DBGrid1->OnCellClick = [this](TColumn *) {
        if (Q_ReceituarioB.IsEmpty())
            return;
        const qint64 id = Q_ReceituarioB.FieldByName(QStringLiteral("id_emissao_receituario"))->AsLargeInt();
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            if (!Selecionados.removeAll(id))
                Selecionados << id;
        } else {
            Selecionados = {id};
        }
        DBGrid1->viewport()->update();
    };
    DBGrid1->OnGetCellColors = [this](TObject *, int linha, TColumn *, TColor &fundo, TColor &fonte) {
        if (Selecionados.contains(DBGrid1->ValueAt(linha, QStringLiteral("ID_EMISSAO_RECEITUARIO")).toLongLong())) {
            fundo = clNavy;
            fonte = clWhite;
        }
    };
    ClientLayout()->addWidget(DBGrid1, 1);
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    b_SelecionarTodos = new TSpeedButton(barra, QStringLiteral("b_SelecionarTodos"), QStringLiteral("&Selecionar Todos"));
    b_Imprimir = new TSpeedButton(barra, QStringLiteral("b_Imprimir"), QStringLiteral("&Imprimir"));
    b_SelecionarTodos->OnClick = Handler(this, &TF_Receituarios::b_SelecionarTodosClick);
    b_Imprimir->OnClick = Handler(this, &TF_Receituarios::b_ImprimirClick);
    h->addWidget(b_SelecionarTodos);
    h->addWidget(b_Imprimir);
    ClientLayout()->addWidget(barra);
    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    PopupMenu1->Add(QStringLiteral("SelecionarTodos1"), b_SelecionarTodos->Caption())->OnClick =
        Handler(this, &TF_Receituarios::b_SelecionarTodosClick);
    PopupMenu1->Add(QStringLiteral("Imprimir1"), b_Imprimir->Caption())->OnClick = Handler(this, &TF_Receituarios::b_ImprimirClick);
    DBGrid1->SetPopupMenu(PopupMenu1);
}

void TF_Receituarios::b_SelecionarTodosClick(TObject *)
{
    Selecionados.clear();
    for (int r = 0; r < Q_ReceituarioB.RecordCount(); ++r)
        Selecionados << DBGrid1->ValueAt(r, QStringLiteral("ID_EMISSAO_RECEITUARIO")).toLongLong();
    DBGrid1->viewport()->update();
}

void TF_Receituarios::b_ImprimirClick(TObject *)
{
    LimpaClausulaIn(0);
    const bool atualSelecionado = !Q_ReceituarioB.IsEmpty() &&
        Selecionados.contains(Q_ReceituarioB.FieldByName(QStringLiteral("id_emissao_receituario"))->AsLargeInt());
    if (Selecionados.isEmpty() || !atualSelecionado) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) receituario(s) !"), mtInformation, {mbOK});
        DBGrid1->setFocus();
        Abort();
    }
    for (qint64 id : Selecionados)
        InsereClausulaIn(0, QVariant(id));
    m_painel->Imprime_Receituario();
}
