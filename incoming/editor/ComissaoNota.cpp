// The incoming-invoice editor's commission closings: an invoice of a sales representative settles
// one of the representative's commission closings ("Fechamento Comissão Venda",
// ID_CONTA_CORRENTE_AGENTE), and an invoice of a supplier for a purchase commission or a purchase
// freight settles one closing of the supplier's entity ("Fechamento Comissão Compra" / "Fechamento
// Frete Compra", ID_CONTA_CORRENTE_ENTIDADE). The entry category decides which panel is shown; a
// closing can be settled by one incoming invoice only. Nothing here writes: the header's save
// stores both ids.
#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <QFormLayout>

namespace {

// The sales commission closings of a supplier's representative: of a representative whose entity
// is the supplier's, created on or after the configured start (`inicio`: the lookup compares with
// the start's day, the exit with the start as stored), calculated, and not settled by another
// incoming invoice. One row per supplier code of the representative's entity.
QString ComissoesVenda(const char *inicio)
{
    return QStringLiteral(
               "  FROM erp_fin.conta_corrente_agente c\n"
               "  JOIN erp_fin.representante r ON r.codigo_representante = c.codigo_representante\n"
               "  JOIN erp_mat.fornecedor f ON f.id_entidade = r.id_entidade\n"
               " WHERE c.data_criacao >= ") +
           QString::fromLatin1(inicio).arg(QStringLiteral("(SELECT max(inicio_fechamento_comissao) FROM erp.config_erp)")) +
           QStringLiteral(
               "\n"
               "   AND c.id_historico_calculo_comissao IS NOT NULL\n"
               "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.id_conta_corrente_agente = c.id_conta_corrente_agente\n"
               "                      AND n.sequencial_nota_entrada <> :NOTA)\n");
}

// The purchase commission ('CG') or purchase freight ('FG', by :TIPO) closings of a supplier's
// entity: of a species that generates no payable of its own, not paid by a title, created on or
// after the configured start (as above), calculated or entered by hand, and not settled by another
// incoming invoice. One row per supplier code of the entity.
QString FechamentosCompra(const char *inicio)
{
    return QStringLiteral(
               "  FROM erp_ven.conta_corrente_entidade c\n"
               "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade\n"
               "  JOIN erp_mat.fornecedor f ON f.id_entidade = e.id_entidade\n"
               "  JOIN erp_fin.especie_comissao ec ON ec.id_especie_comissao = c.sequencial_especie_comissao\n"
               " WHERE c.tipo = :TIPO AND ec.gerar_titulo = 0 AND c.sequencial_titulo_pagar IS NULL\n"
               "   AND c.data_criacao >= ") +
           QString::fromLatin1(inicio).arg(QStringLiteral("(SELECT max(ini_fechamento_comissao_compra) FROM erp.config_erp)")) +
           QStringLiteral(
               "\n"
               "   AND (c.id_historico_comissao_entidade IS NOT NULL OR c.origem = 'E')\n"
               "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n\n"
               "                    WHERE n.id_conta_corrente_entidade = c.sequencial_conta_corrente_entidade\n"
               "                      AND n.sequencial_nota_entrada <> :NOTA)\n");
}

// Whether the invoice's supplier is one of the supplier codes of the closing's entity (the first
// column of the rows read): any code of that entity is the same party, whatever order the rows
// come in.
bool FornecedorEntre(TQuery &q, qint64 fornecedor)
{
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields[0]->AsLargeInt() == fornecedor)
            return true;
    return false;
}

constexpr const char *kInicioDoDia = "date_trunc('day', %1)";
constexpr const char *kInicioGravado = "%1";

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::CriaPaineisComissao(QFormLayout *direito, TDataSource *ds)
{
    auto painel = [&](TGroupBox *&g, const char *nome, const char *caption, TDBEdit *&campo, const char *nomeCampo,
                      const char *coluna, TSpeedButton *&lupa, const char *nomeLupa) {
        g = new TGroupBox(pnTopoDireito, QString::fromLatin1(nome), QString::fromUtf8(caption));
        auto *l = new QHBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        campo = new TDBEdit(g, QString::fromLatin1(nomeCampo));
        campo->SetDataSource(ds);
        campo->SetDataField(QString::fromLatin1(coluna));
        campo->setMinimumWidth(80);
        campo->setMaximumWidth(120);
        lupa = new TSpeedButton(g, QString::fromLatin1(nomeLupa));
        lupa->SetCaption(QStringLiteral("..."));
        // F3 in the field clicks its lookup, not while the header is locked.
        campo->SetLookupButton(lupa);
        l->addWidget(new TLabel(g, QString(), QStringLiteral("Código Fechamento")));
        l->addWidget(campo);
        l->addWidget(lupa);
        l->addStretch();
        g->SetVisible(false);
    };
    painel(PnlContaCorrente, "PnlContaCorrente", "Fechamento Comissão Venda", DBContaCorrente, "DBContaCorrente",
           "ID_CONTA_CORRENTE_AGENTE", SbtContaCorrente, "SbtContaCorrente");
    painel(Pnl_FechamentoComissaEntidade, "Pnl_FechamentoComissaEntidade", "Fechamento Comissão Compra",
           DBE_ComissaoEntidade, "DBE_ComissaoEntidade", "ID_CONTA_CORRENTE_ENTIDADE", b_comissaoentidade,
           "b_comissaoentidade");
    // The purchase closing heads the right-hand side; the sales closing follows the other groups.
    direito->insertRow(0, Pnl_FechamentoComissaEntidade);
    direito->addRow(PnlContaCorrente);
    SbtContaCorrente->OnClick = [this](TObject *s) { SbtContaCorrenteClick(s); };
    DBContaCorrente->OnExit = [this](TObject *s) { DBContaCorrenteExit(s); };
    b_comissaoentidade->OnClick = [this](TObject *s) { b_comissaoentidadeClick(s); };
    DBE_ComissaoEntidade->OnExit = [this](TObject *s) { DBE_ComissaoEntidadeExit(s); };
    // Another supplier typed in the code field takes the closing of the former one away.
    connect(DBEdit_Codigo, &QLineEdit::textChanged, this, [this] {
        TQuery &h = Lista->Q_Nota_Entrada;
        if (!DBEdit_Codigo->hasFocus() || (h.State() != dsInsert && h.State() != dsEdit))
            return;
        if (valida_comissao && !H("ID_CONTA_CORRENTE_AGENTE")->IsNull())
            H("ID_CONTA_CORRENTE_AGENTE")->Clear();
        if ((valida_comissao_compra || valida_fechamento_frete_compra) && !H("ID_CONTA_CORRENTE_ENTIDADE")->IsNull())
            H("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    });
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraPaineisComissao()
{
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("SELECT valida_comissao, valida_comissao_compra, valida_fechamento_frete_compra "
                                   "FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    valida_comissao = !cat.IsEmpty() && cat.Fields[0]->AsInteger() == 1;
    valida_comissao_compra = !cat.IsEmpty() && cat.Fields[1]->AsInteger() == 1;
    valida_fechamento_frete_compra = !cat.IsEmpty() && cat.Fields[2]->AsInteger() == 1;
    const bool compra = !valida_comissao && (valida_comissao_compra || valida_fechamento_frete_compra);
    PnlContaCorrente->SetVisible(valida_comissao);
    Pnl_FechamentoComissaEntidade->SetVisible(compra);
    if (compra)
        Pnl_FechamentoComissaEntidade->SetCaption(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                                         : QStringLiteral("Fechamento Frete Compra"));
}

void TF_Nota_Entrada_Detalhe_Novo::PedeFornecedorDoFechamento()
{
    if (!H("CODIGO_FORNECEDOR")->IsNull())
        return;
    MessageDlg(QStringLiteral("Informe o Fornecedor!"), mtWarning, {mbOK});
    if (isVisible() && DBEdit_Codigo->isEnabled())
        DBEdit_Codigo->SetFocus();
    Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(TObject *)
{
    PedeFornecedorDoFechamento();
    if (!valida_comissao)
        return;
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT r.codigo_representante AS \"Código Representante\", r.fantasia AS \"Nome Fantasia\",\n"
                       "       c.valor AS \"Valor\", c.id_conta_corrente_agente AS \"Código Fechamento Comissão\"\n") +
            ComissoesVenda(kInicioDoDia) +
            QStringLiteral("   AND f.codigo_fornecedor = :FORNECEDOR ORDER BY c.id_conta_corrente_agente"),
        4, 1, 1, pgWordSearch, {},
        {{QStringLiteral("FORNECEDOR"), H("CODIGO_FORNECEDOR")->Value()}, {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_CONTA_CORRENTE_AGENTE")->SetAsVariant(id);
    DBContaCorrenteExit(DBContaCorrente);
}

void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(TObject *)
{
    if (DBContaCorrente->Text().trimmed().isEmpty() || !valida_comissao)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT f.codigo_fornecedor\n") + ComissoesVenda(kInicioGravado) +
                  QStringLiteral("   AND c.id_conta_corrente_agente = :ID"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("ID"))->SetAsVariant(H("ID_CONTA_CORRENTE_AGENTE")->Value());
    q.Open();
    QString aviso;
    if (q.IsEmpty())
        aviso = QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
    else if (!FornecedorEntre(q, H("CODIGO_FORNECEDOR")->AsLargeInt()))
        aviso = QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
    if (aviso.isEmpty())
        return;
    MessageDlg(aviso, mtWarning, {mbOK});
    EditaCabecalho();
    H("ID_CONTA_CORRENTE_AGENTE")->Clear();
    if (isVisible() && DBContaCorrente->isEnabled())
        DBContaCorrente->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(TObject *)
{
    PedeFornecedorDoFechamento();
    if (!valida_comissao_compra && !valida_fechamento_frete_compra)
        return;
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT e.codigo_entidade AS \"Código Entidade\", e.fantasia AS \"Nome Fantasia\",\n"
                       "       c.valor AS \"Valor\", c.sequencial_conta_corrente_entidade AS \"Código Fechamento Comissão\"\n") +
            FechamentosCompra(kInicioDoDia) +
            QStringLiteral("   AND f.codigo_fornecedor = :FORNECEDOR ORDER BY c.sequencial_conta_corrente_entidade"),
        4, 1, 1, pgWordSearch, {},
        {{QStringLiteral("FORNECEDOR"), H("CODIGO_FORNECEDOR")->Value()}, {QStringLiteral("NOTA"), Chave()},
         {QStringLiteral("TIPO"), valida_comissao_compra ? QStringLiteral("CG") : QStringLiteral("FG")}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_CONTA_CORRENTE_ENTIDADE")->SetAsVariant(id);
    DBE_ComissaoEntidadeExit(DBE_ComissaoEntidade);
}

void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(TObject *)
{
    if (DBE_ComissaoEntidade->Text().trimmed().isEmpty() || (!valida_comissao_compra && !valida_fechamento_frete_compra))
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT f.codigo_fornecedor\n") + FechamentosCompra(kInicioGravado) +
                  QStringLiteral("   AND c.sequencial_conta_corrente_entidade = :ID"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("TIPO"))->SetAsString(valida_comissao_compra ? QStringLiteral("CG") : QStringLiteral("FG"));
    q.ParamByName(QStringLiteral("ID"))->SetAsVariant(H("ID_CONTA_CORRENTE_ENTIDADE")->Value());
    q.Open();
    QString aviso;
    if (q.IsEmpty())
        aviso = QStringLiteral("Código de Fechamento não Localizado!\nVerifique se ") +
                (valida_comissao_compra ? QStringLiteral("a Comissão Compra foi fechada ou ")
                                        : QStringLiteral("o Frete Compra foi fechado ou ")) +
                QStringLiteral("\nSe este fechamento já foi relacionado a um outra Nota Entrada ou \n"
                               "Se está setado a Data de Início do Processo de Fechamento de ") +
                (valida_comissao_compra ? QStringLiteral("Comissão de Compra") : QStringLiteral("Frete Compra")) +
                QStringLiteral(" no Config do Sistema ou \n"
                               "Se a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
    else if (!FornecedorEntre(q, H("CODIGO_FORNECEDOR")->AsLargeInt()))
        aviso = QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    if (aviso.isEmpty())
        return;
    MessageDlg(aviso, mtWarning, {mbOK});
    EditaCabecalho();
    H("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    if (isVisible() && DBE_ComissaoEntidade->isEnabled())
        DBE_ComissaoEntidade->SetFocus();
}
