// Header fields of the manual invoice detail with their lookups and exit handlers, and the
// titles added or changed by hand through the receivable-title screens.
#include "U_Faturamento_Nota_Saida.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Faturada.h"
#include "U_Nota_Faturada_Operacoes.h"
#include "U_PesquisaGlobal2.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScopeGuard>

namespace {

QVariant Um(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields.Fields(0)->Value();
}

// The client's latest block-history entry: among the entries of the latest date the one with the
// highest id.
const char *const kUltimoBloqueio =
    "SELECT h.tipo FROM erp_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = :CLIENTE"
    " ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1";

QVariant Pesquisa(const QString &sql, int resultado, const TValoresParametros &parametros = {})
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    return F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgWordSearch, parametros);
}

}  // namespace

bool TF_Faturamento_Nota_Saida::ClienteBloqueado(qint64 codigoCliente)
{
    return Um(QString::fromLatin1(kUltimoBloqueio), {{QStringLiteral("CLIENTE"), codigoCliente}}).toString()
        == QLatin1String("B");
}

void TF_Faturamento_Nota_Saida::CriaPesquisas(QWidget *corpo)
{
    auto *f = qobject_cast<QFormLayout *>(corpo->layout());
    auto botao = [&](TSpeedButton *&b, const char *nome, QWidget *pai) {
        b = new TSpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."));
        return b;
    };
    // The order number, read-only name and description fields beside client and category.
    DBEdit_Pedido = new TDBEdit(corpo, QStringLiteral("DBEdit_Pedido"));
    DBEdit_Pedido->SetDataSource(&m_painel->DS_Nota_Fiscal);
    DBEdit_Pedido->SetDataField(QStringLiteral("NUMERO_PEDIDO"));
    auto *linhaPedido = new QWidget(corpo);
    auto *lp = new QHBoxLayout(linhaPedido);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(DBEdit_Pedido);
    lp->addWidget(botao(b_Pedido, "b_Pedido", linhaPedido));
    f->insertRow(3, QStringLiteral("Pedido"), linhaPedido);
    auto nome = [&](TDBEdit *&e, const char *n, const char *campo, TSpeedButton *&b, const char *nb, TDBEdit *codigo) {
        e = new TDBEdit(corpo, QString::fromLatin1(n));
        e->SetDataSource(&m_painel->DS_Nota_Fiscal);
        e->SetDataField(QString::fromLatin1(campo));
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        int linha = -1;
        QFormLayout::ItemRole papel;
        f->getWidgetPosition(codigo, &linha, &papel);
        auto *w = new QWidget(corpo);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        f->removeWidget(codigo);
        codigo->setParent(w);
        l->addWidget(codigo);
        l->addWidget(botao(b, nb, w));
        l->addWidget(e, 1);
        f->setWidget(linha, QFormLayout::FieldRole, w);
        return w;
    };
    nome(DBEdit_NomeCliente, "DBEdit_NomeCliente", "RAZAO_SOCIAL", b_Cliente, "b_Cliente", DBEdit_Cliente);
    nome(DBEdit_DescricaoCategoria, "DBEdit_DescricaoCategoria", "DESCRICAO_CATEGORIA", b_Categoria, "b_Categoria",
         DBEdit_Categoria);
    {
        int linha = -1;
        QFormLayout::ItemRole papel;
        f->getWidgetPosition(DBEdit_Transportadora, &linha, &papel);
        auto *w = new QWidget(corpo);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        f->removeWidget(DBEdit_Transportadora);
        DBEdit_Transportadora->setParent(w);
        l->addWidget(DBEdit_Transportadora);
        l->addWidget(botao(b_Transportadora, "b_Transportadora", w));
        Label_Transportadora = new TLabel(w, QStringLiteral("Label_Transportadora"));
        l->addWidget(Label_Transportadora, 1);
        f->setWidget(linha, QFormLayout::FieldRole, w);
    }
    DBEdit_Pedido->SetLookupButton(b_Pedido);
    DBEdit_Cliente->SetLookupButton(b_Cliente);
    DBEdit_Categoria->SetLookupButton(b_Categoria);
    DBEdit_Transportadora->SetLookupButton(b_Transportadora);
    DBEdit_Pedido->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::DBEdit_PedidoExit);
    DBEdit_Cliente->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::DBEdit_ClienteExit);
    DBEdit_Categoria->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::DBEdit_CategoriaExit);
    DBEdit_Transportadora->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::DBEdit_TransportadoraExit);

    // A chosen code is written into the field and the field's exit handler runs; a cancelled
    // search changes nothing.
    auto escolhe = [this](TDBEdit *edit, const QVariant &codigo) {
        if (codigo.isNull())
            return;
        TQuery &n = m_painel->Q_Nota_Fiscal;
        n.Edit();
        n.FieldByName(edit->DataField())->SetAsVariant(codigo);
        if (edit->OnExit)
            edit->OnExit(edit);
    };
    b_Pedido->OnClick = [this, escolhe](TObject *) {
        if (!DBEdit_Pedido->isEnabled() || DBEdit_Pedido->ReadOnly())
            return;
        escolhe(DBEdit_Pedido,
                Pesquisa(QStringLiteral("SELECT p.numero_pedido AS \"Número\", p.data_emissao AS \"Data Emissão\","
                                        " p.codigo_cliente AS \"Cliente\", c.razao_social AS \"Razão Social\""
                                        " FROM erp_ven.pedido p LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
                                        " WHERE p.sequencial_romaneio = :ROMANEIO ORDER BY p.numero_pedido"),
                         1, {{QStringLiteral("ROMANEIO"), m_painel->RomaneioAtual()}}));
    };
    b_Cliente->OnClick = [this, escolhe](TObject *) {
        if (!DBEdit_Cliente->isEnabled() || DBEdit_Cliente->ReadOnly())
            return;
        TQuery &n = m_painel->Q_Nota_Fiscal;
        const qint64 pedido = n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
        const bool doAgente = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")
                              && pedido != 0;
        QString sql = QStringLiteral(
            "SELECT c.nome_fantazia AS \"Fantasia\", c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\""
            " FROM erp_fin.cliente c WHERE coalesce((SELECT h.tipo FROM erp_fin.historico_bloqueio_cliente h"
            "   WHERE h.codigo_cliente = c.codigo_cliente ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1), '') <> 'B'");
        TValoresParametros parametros;
        if (doAgente) {
            sql += QStringLiteral(" AND c.codigo_cliente IN (SELECT cr.codigo_cliente FROM erp_fin.cliente_representante cr"
                                  " JOIN erp_ven.pedido p ON p.codigo_representante = cr.codigo_representante"
                                  " WHERE p.sequencial_pedido = :PEDIDO AND cr.data_exclusao IS NULL)");
            parametros.append({QStringLiteral("PEDIDO"), pedido});
        }
        escolhe(DBEdit_Cliente, Pesquisa(sql + QStringLiteral(" ORDER BY c.nome_fantazia"), 3, parametros));
    };
    b_Categoria->OnClick = [this, escolhe](TObject *) {
        if (!DBEdit_Categoria->isEnabled() || DBEdit_Categoria->ReadOnly())
            return;
        escolhe(DBEdit_Categoria, Pesquisa(QStringLiteral("SELECT descricao AS \"Descrição\", sequencial_categoria_pedido AS \"Código\""
                                                          " FROM erp_ven.categoria_pedido ORDER BY descricao"),
                                           2));
    };
    b_Transportadora->OnClick = [this, escolhe](TObject *) {
        if (!DBEdit_Transportadora->isEnabled() || DBEdit_Transportadora->ReadOnly())
            return;
        escolhe(DBEdit_Transportadora,
                Pesquisa(QStringLiteral("SELECT razao_social AS \"Razão Social\", sequencial_transportadora AS \"Código\""
                                        " FROM erp_ven.transportadora ORDER BY razao_social"),
                         2));
    };
}

void TF_Faturamento_Nota_Saida::DBEdit_PedidoExit(TObject *)
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (n.State() != dsEdit && n.State() != dsInsert)
        return;
    const QString numero = n.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString().trimmed();
    auto liberaCategoria = [&](bool livre) {
        DBEdit_Categoria->SetEnabled(livre);
        b_Categoria->SetEnabled(livre);
    };
    if (numero.isEmpty()) {
        n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsInteger(0);
        n.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->SetAsString(QString());
        liberaCategoria(true);
        return;
    }
    const bool frig = notas::RamoFrigorifico(RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()));
    if (frig) {
        Q_ValidaPedido.Close();
        Q_ValidaPedido.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(numero.toLongLong());
        Q_ValidaPedido.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(m_painel->RomaneioAtual());
        Q_ValidaPedido.Open();
        if (Q_ValidaPedido.IsEmpty()) {
            ShowMessage(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
            DBEdit_Pedido->setFocus();
            Abort();
        }
    }
    if (numero == numero_pedido)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT p.sequencial_pedido, p.sequencial_categoria_pedido, c.descricao FROM erp_ven.pedido p"
                                 " LEFT JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
                                 " WHERE p.numero_pedido = :NUMERO AND p.codigo_empresa = :EMPRESA ORDER BY p.sequencial_pedido LIMIT 1"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsLargeInt(numero.toLongLong());
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    q.Open();
    if (!q.IsEmpty()) {
        n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsVariant(q.Fields[0]->Value());
        n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsVariant(q.Fields[1]->Value());
        n.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->SetAsVariant(q.Fields[2]->Value());
        liberaCategoria(false);
    } else {
        n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(0);
        n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsInteger(0);
        n.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->SetAsString(QString());
        liberaCategoria(true);
    }
}

void TF_Faturamento_Nota_Saida::DBEdit_ClienteExit(TObject *)
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    TField *cliente = n.FieldByName(QStringLiteral("CODIGO_CLIENTE"));
    if (cliente->IsNull())
        return;
    if (ClienteBloqueado(cliente->AsLargeInt())) {
        MessageDlg(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"), mtError, {mbOK});
        DBEdit_Cliente->setFocus();
        Abort();
    }
    if (n.State() == dsEdit || n.State() == dsInsert)
        n.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("razao_social"),
                                        QStringLiteral("codigo_cliente"), cliente->AsLargeInt()));
}

void TF_Faturamento_Nota_Saida::DBEdit_CategoriaExit(TObject *)
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (n.State() == dsEdit || n.State() == dsInsert)
        n.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("descricao"),
                                        QStringLiteral("sequencial_categoria_pedido"),
                                        n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt()));
}

void TF_Faturamento_Nota_Saida::DBEdit_TransportadoraExit(TObject *)
{
    const TField *t = m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    Label_Transportadora->SetCaption(
        t->IsNull() ? QString()
                    : RetornaCampo(QStringLiteral("erp_ven.transportadora"), QStringLiteral("razao_social"),
                                   QStringLiteral("sequencial_transportadora"), t->AsLargeInt())
                          .toString());
}

void TF_Faturamento_Nota_Saida::Edit_EspecieCobrancaExit(TObject *)
{
    const qint64 especie = Edit_EspecieCobranca->Text().trimmed().toLongLong();
    Label_Especie->SetCaption(especie == 0 ? QString()
                                           : RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("descricao"),
                                                          QStringLiteral("id_especie_cobranca"), especie)
                                                 .toString());
}

void TF_Faturamento_Nota_Saida::Edit_AgenteExit(TObject *)
{
    const qint64 agente = Edit_Agente->Text().trimmed().toLongLong();
    Label_Agente->SetCaption(agente == 0 ? QString()
                                         : RetornaCampo(QStringLiteral("erp_fin.representante"), QStringLiteral("razao_social"),
                                                        QStringLiteral("codigo_representante"), agente)
                                               .toString());
}

void TF_Faturamento_Nota_Saida::Edit_CondicaoExit(TObject *)
{
    const QString codigo = Edit_Condicao->Text().trimmed();
    Label_Condicao->SetCaption(codigo.isEmpty() || codigo == QLatin1String("0")
                                   ? QString()
                                   : RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("descricao"),
                                                  QStringLiteral("codigo_condicao_pagamento"), codigo)
                                         .toString());
}

void TF_Faturamento_Nota_Saida::b_AdicionarTitulosClick(TObject *)
{
    RecusaSobNFe();
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (n.State() == dsEdit || n.State() == dsInsert) {
        Grava();
        n.Edit();
    }
    auto exige = [](TEdit *e, const QString &mensagem) {
        if (e->Text().trimmed().toLongLong() == 0) {
            MessageDlg(mensagem, mtWarning, {mbOK});
            e->setFocus();
            Abort();
        }
    };
    exige(Edit_Agente, QStringLiteral("Agente de Vendas deve ser informado!"));
    exige(Edit_EspecieCobranca, QStringLiteral("Espécie de cobrança deve ser informada!"));
    const qint64 especie = Edit_EspecieCobranca->Text().trimmed().toLongLong();
    const qint64 empresa = n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    const bool frig = notas::RamoFrigorifico(RamoAtividadeEmpresa(empresa));
    const int contador = Q_Titulos.RecordCount() + 1;

    QPointer<TF_Titulo_Receber_Novo> titulos = CreateForm<TF_Titulo_Receber_Novo>(this);
    auto libera = qScopeGuard([&] {
        if (titulos)
            titulos->Release();
        AbreTitulos();
    });
    titulos->avulsa = false;
    TQuery *t = titulos->Q_Titulo_Receber;
    t->Close();
    t->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    t->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(-1);
    for (const char *s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
    t->Open();
    t->Insert();
    auto campo = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c)); };
    const QVariant especieTitulo = RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("sequencial_especie_titulo"),
                                                QStringLiteral("id_especie_cobranca"), especie);
    campo("CODIGO_CLIENTE")->SetAsVariant(n.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    campo("ORIGEM")->SetAsString(QStringLiteral("F"));
    campo("SEQUENCIAL_ESPECIE_TITULO")->SetAsVariant(especieTitulo);
    campo("CODIGO_ESPECIE")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_titulo"), QStringLiteral("codigo_especie"),
                                    QStringLiteral("sequencial_especie_titulo"), especieTitulo));
    campo("CODIGO_EMPRESA")->SetAsLargeInt(empresa);
    campo("CODIGO_REPRESENTANTE")->SetAsLargeInt(Edit_Agente->Text().trimmed().toLongLong());
    campo("CODIGO_EMPENHO")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("codigo_empenho"),
                                    QStringLiteral("id_especie_cobranca"), especie));
    campo("ID_ESPECIE_COBRANCA")->SetAsLargeInt(especie);
    campo("DATA_EMISSAO")->SetAsVariant(n.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
    if (frig) {
        campo("VALOR")->SetAsVariant(n.FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
        campo("NUMERO_TITULO")->SetAsString(QStringLiteral("%1-%2").arg(n.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString()).arg(contador));
    }
    TF_Titulo_Receber_Novo_Detalhe *d = titulos->Detalhe;
    d->RG_Origem->SetEnabled(false);
    d->B_Novo->SetVisible(false);
    d->B_Novo->SetEnabled(false);
    d->Novo1->SetVisible(false);
    d->Novo1->SetEnabled(false);
    d->AlteraRegistro(t);
}

void TF_Faturamento_Nota_Saida::b_ModificarTitulosClick(TObject *)
{
    RecusaSobNFe();
    if (!Q_Titulos.Active() || Q_Titulos.IsEmpty())
        return;
    QPointer<TF_Titulo_Receber_Novo> titulos = CreateForm<TF_Titulo_Receber_Novo>(this);
    auto libera = qScopeGuard([&] {
        if (titulos)
            titulos->Release();
        AbreTitulos();
    });
    titulos->avulsa = false;
    TQuery *t = titulos->Q_Titulo_Receber;
    t->Close();
    t->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(Q_Titulos.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    t->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(Q_Titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt());
    for (const char *s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
    t->Open();
    TF_Titulo_Receber_Novo_Detalhe *d = titulos->Detalhe;
    d->B_Novo->SetVisible(false);
    d->B_Novo->SetEnabled(false);
    d->Novo1->SetVisible(false);
    d->Novo1->SetEnabled(false);
    d->AlteraRegistro(t);
}

void TF_Faturamento_Nota_Saida::CriaPesquisasTitulos()
{
    auto escolhe = [](TEdit *e, const QVariant &codigo) {
        if (codigo.isNull())
            return;
        e->SetText(codigo.toString());
        if (e->OnExit)
            e->OnExit(e);
    };
    b_EspecieCobranca->OnClick = [this, escolhe](TObject *) {
        if (Edit_EspecieCobranca->isEnabled())
            escolhe(Edit_EspecieCobranca, Pesquisa(QStringLiteral("SELECT descricao AS \"Descrição\", id_especie_cobranca AS \"Código\""
                                                                  " FROM erp_fin.especie_cobranca ORDER BY descricao"),
                                                   2));
    };
    b_Agente->OnClick = [this, escolhe](TObject *) {
        if (Edit_Agente->isEnabled())
            escolhe(Edit_Agente, Pesquisa(QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_representante AS \"Código\""
                                                         " FROM erp_fin.representante ORDER BY razao_social"),
                                          2));
    };
    // The conditions allowed for the client's situation.
    b_Condicao->OnClick = [this, escolhe](TObject *) {
        if (Edit_Condicao->isEnabled())
            escolhe(Edit_Condicao,
                    Pesquisa(QStringLiteral("SELECT cp.descricao AS \"Descrição\", cp.codigo_condicao_pagamento AS \"Código\""
                                            " FROM erp_ven.condicao_pagamento cp JOIN erp_fin.condicao_situacao cs"
                                            "   ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
                                            " JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                                            " WHERE c.codigo_cliente = :CLIENTE ORDER BY cp.descricao"),
                             2, {{QStringLiteral("CLIENTE"), m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}}));
    };
    DBGrid_Titulos->OnDblClick = Handler(this, &TF_Faturamento_Nota_Saida::b_ModificarTitulosClick);
}
