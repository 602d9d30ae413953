#include "U_Nota_Entrada_Impressao.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace {

// The first column of the first row of `sql` with one parameter :P; a null value when none.
QVariant Primeiro(const QString &sql, const QVariant &p)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("P"))->SetAsVariant(p);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

QVariant Codigo(const QString &texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

}  // namespace

TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(QObject *AOwner, TF_Nota_Entrada_Novo *lista)
    : TFilter(AOwner), m_lista(lista)
{
    SetName(QStringLiteral("F_Nota_Entrada_Impressao"));
    SetCaption(QStringLiteral("Impressão"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    auto linha = [&](const char *nome, TEdit *&edit, TSpeedButton *&botao, TLabel *&descricao, const char *nomeDescricao) {
        auto *l = new QHBoxLayout;
        edit = new TEdit(painel, QString::fromLatin1(nome));
        edit->setMaximumWidth(110);
        botao = new TSpeedButton(painel, QStringLiteral("BtnPesquisa") + QString::fromLatin1(nome), QStringLiteral("..."));
        edit->SetLookupButton(botao);
        descricao = new TLabel(painel, QString::fromLatin1(nomeDescricao), QString());
        l->addWidget(edit);
        l->addWidget(botao);
        l->addWidget(descricao, 1);
        return l;
    };
    auto *cliente = linha("CodigoCliente", CodigoCliente, BtnPesquisaCliente, RazaoSocialCliente, "RazaoSocialCliente");
    BtnPesquisaCliente->SetName(QStringLiteral("BtnPesquisaCliente"));
    lbCliente = new TLabel(painel, QStringLiteral("lbCliente"), QStringLiteral("Cliente"));
    f->addRow(lbCliente, cliente);
    auto *propriedade = linha("Propriedade", Propriedade, BtnPesquisaPropriedade, DescricaoPropriedade, "DescricaoPropriedade");
    lbPropriedade = new TLabel(painel, QStringLiteral("lbPropriedade"), QStringLiteral("Propriedade"));
    f->addRow(lbPropriedade, propriedade);
    auto *transp = linha("Transportadora", Transportadora, BtnPesquisaTransportadora, NomeTransportadora, "NomeTransportadora");
    f->addRow(new TLabel(painel, QStringLiteral("lbTransportadora"), QStringLiteral("Transportadora")), transp);
    ClientLayout()->addWidget(painel, 1);

    CodigoCliente->OnExit = [this](TObject *) { CodigoClienteExit(); };
    Propriedade->OnExit = [this](TObject *) { PropriedadeExit(); };
    Transportadora->OnExit = [this](TObject *) { TransportadoraExit(); };
    BtnPesquisaCliente->OnClick = [this](TObject *) { BtnPesquisaClienteClick(); };
    BtnPesquisaPropriedade->OnClick = [this](TObject *) { BtnPesquisaPropriedadeClick(); };
    BtnPesquisaTransportadora->OnClick = [this](TObject *) { BtnPesquisaTransportadoraClick(); };
    OnShow = [this](TObject *s) { FormShow(s); };
    resize(560, 190);
}

void TF_Nota_Entrada_Impressao::FormShow(TObject *Sender)
{
    (void)Sender;
    TQuery &h = m_lista->Q_Nota_Entrada;
    m_metodo = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString().trimmed();
    const QVariant transp = h.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value();
    Transportadora->SetText(transp.isNull() ? QString() : transp.toString());
    TransportadoraExit();
    TField *cliente = h.FieldByName(QStringLiteral("CODIGO_CLIENTE"));
    CodigoCliente->SetText(cliente->IsNull() ? QString() : cliente->AsString());
    RazaoSocialCliente->SetCaption(h.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->AsString());
    const bool comCliente = !metodoC();
    const bool comPropriedade = metodoA() || metodoC();
    for (QWidget *w : std::initializer_list<QWidget *>{lbCliente, CodigoCliente, BtnPesquisaCliente, RazaoSocialCliente})
        w->setVisible(comCliente);
    for (QWidget *w : std::initializer_list<QWidget *>{lbPropriedade, Propriedade, BtnPesquisaPropriedade, DescricaoPropriedade})
        w->setVisible(comPropriedade);
    Propriedade->Clear();
    DescricaoPropriedade->SetCaption(QString());
    if (comPropriedade) {
        TField *p = h.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
        Propriedade->SetText(p->IsNull() ? QString() : p->AsString());
        if (metodoA())
            DescricaoPropriedade->SetCaption(
                Primeiro(QStringLiteral("SELECT endereco FROM erp_coop.propriedade_rural WHERE id_propriedade_rural = :P"),
                         Codigo(Propriedade->Text()))
                    .toString());
        else
            DescricaoPropriedade->SetCaption(
                Primeiro(QStringLiteral("SELECT descricao FROM erp_pec.propriedade_rural WHERE id_propriedade = :P"),
                         Codigo(Propriedade->Text()))
                    .toString());
    }
    if (metodoA())
        m_lista->situacao_impressao = (cliente->IsNull() || cliente->AsLargeInt() == 0) ? QStringLiteral("G") : QStringLiteral("I");
    if (h.State() == dsBrowse)
        h.Edit();
    m_lista->id_propriedade = 0;
}

void TF_Nota_Entrada_Impressao::CodigoClienteExit()
{
    TQuery &h = m_lista->Q_Nota_Entrada;
    const QVariant codigo = Codigo(CodigoCliente->Text());
    h.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(codigo);
    const QString razao =
        codigo.isNull() ? QString()
                        : Primeiro(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :P"), codigo).toString();
    h.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->SetAsString(razao);
    RazaoSocialCliente->SetCaption(razao);
}

void TF_Nota_Entrada_Impressao::PropriedadeExit()
{
    const QVariant id = Codigo(Propriedade->Text());
    if (metodoC()) {
        DescricaoPropriedade->SetCaption(
            id.isNull() ? QString()
                        : Primeiro(QStringLiteral("SELECT descricao FROM erp_pec.propriedade_rural WHERE id_propriedade = :P"), id).toString());
        m_lista->Q_Nota_Entrada.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsVariant(id);
    } else if (metodoA()) {
        DescricaoPropriedade->SetCaption(
            id.isNull() ? QString()
                        : Primeiro(QStringLiteral("SELECT endereco FROM erp_coop.propriedade_rural WHERE id_propriedade_rural = :P"), id)
                              .toString());
    }
}

void TF_Nota_Entrada_Impressao::TransportadoraExit()
{
    const QVariant codigo = Codigo(Transportadora->Text());
    TQuery &h = m_lista->Q_Nota_Entrada;
    if (h.State() != dsBrowse)
        h.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsVariant(codigo);
    NomeTransportadora->SetCaption(
        codigo.isNull() ? QString()
                        : Primeiro(QStringLiteral("SELECT razao_social FROM erp_ven.transportadora WHERE sequencial_transportadora = :P"),
                                   codigo)
                              .toString());
}

namespace {
QVariant Pesquisa(const QString &sql, int resultado)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    return F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgWordSearch);
}
}  // namespace

void TF_Nota_Entrada_Impressao::BtnPesquisaClienteClick()
{
    const QVariant v = Pesquisa(QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_cliente AS \"Código\", cgc AS \"CGC\", "
                                               "fantasia AS \"Fantasia\" FROM erp_fin.cliente ORDER BY 1"),
                                2);
    if (v.isNull() || !v.isValid())
        return;
    CodigoCliente->SetText(v.toString());
    CodigoClienteExit();
}

void TF_Nota_Entrada_Impressao::BtnPesquisaPropriedadeClick()
{
    QVariant v;
    if (metodoA()) {
        // The properties of the client's entity when a client is set.
        const QVariant cliente = Codigo(CodigoCliente->Text());
        QString sql = QStringLiteral("SELECT p.endereco AS \"Endereço\", p.id_propriedade_rural AS \"Código\" FROM erp_coop.propriedade_rural p");
        if (!cliente.isNull() && cliente.toLongLong() != 0)
            sql += QStringLiteral(" WHERE p.id_entidade = (SELECT id_entidade FROM erp_fin.cliente WHERE codigo_cliente = %1)")
                       .arg(cliente.toLongLong());
        v = Pesquisa(sql + QStringLiteral(" ORDER BY 1"), 2);
    } else if (metodoC()) {
        v = Pesquisa(QStringLiteral("SELECT descricao AS \"Descrição\", id_propriedade AS \"Código\" FROM erp_pec.propriedade_rural "
                                    "ORDER BY 1"),
                     2);
    }
    if (v.isNull() || !v.isValid())
        return;
    Propriedade->SetText(v.toString());
    PropriedadeExit();
}

void TF_Nota_Entrada_Impressao::BtnPesquisaTransportadoraClick()
{
    const QVariant v = Pesquisa(QStringLiteral("SELECT razao_social AS \"Razão Social\", sequencial_transportadora AS \"Código\" "
                                               "FROM erp_ven.transportadora ORDER BY 1"),
                                2);
    if (v.isNull() || !v.isValid())
        return;
    Transportadora->SetText(v.toString());
    TransportadoraExit();
}

void TF_Nota_Entrada_Impressao::B_OKClick(TObject *)
{
    SetActiveControl(nullptr);
    // The exits write what is typed even when the focus never left a field.
    if (!metodoC())
        CodigoClienteExit();
    PropriedadeExit();
    TransportadoraExit();
    TQuery &h = m_lista->Q_Nota_Entrada;
    if (!metodoC()) {
        const QVariant cliente = h.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
        if (cliente.isNull() ||
            Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.cliente WHERE codigo_cliente = :P"), cliente).isNull()) {
            MessageDlg(QStringLiteral("Cliente não cadastrado !"), mtError, {mbOK});
            return;
        }
    }
    if (h.FieldByName(QStringLiteral("CGC_CLIENTE"))->AsString().trimmed().isEmpty())
        h.FieldByName(QStringLiteral("CGC_CLIENTE"))
            ->SetAsString(Primeiro(QStringLiteral("SELECT cgc FROM erp_fin.cliente WHERE cgc = :P LIMIT 1"),
                                   h.FieldByName(QStringLiteral("CGC_FORNECEDOR"))->AsString())
                              .toString());
    const QVariant id = Codigo(Propriedade->Text());
    if (!id.isNull()) {
        m_lista->id_propriedade = id.toDouble();
        h.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsVariant(id);
    } else {
        h.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Clear();
    }
    if (h.State() == dsEdit) {
        try {
            TTransactionScope t(h.Database());
            h.Post();
            h.ApplyUpdates();
            t.Commit();
        } catch (...) {
            h.CancelUpdates();
            throw;
        }
        h.CommitUpdates();
    }
    SetModalResult(mrOk);
}

void TF_Nota_Entrada_Impressao::B_CancelaClick(TObject *)
{
    m_lista->id_propriedade = 0;
    TQuery &h = m_lista->Q_Nota_Entrada;
    if (h.State() == dsEdit)
        h.Cancel();
    SetModalResult(mrCancel);
}
