// The incoming-invoice editor's lower header tabs "Transporte" (by the entry category and the
// document model: the plate, the transport modality), "Contábil" and "Energia" (energy invoices).
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DetalheNotaRotinas.h"
#include "ExtCtrls.h"
#include "RateioNota.h"
#include "StdCtrls.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"

#include <QBoxLayout>

using namespace erp::incoming;
using namespace notaentrada::detalhe;

// The tab "Transporte": plate, carrier, transport modality, freight modality, the carriage's
// cities and the volumes.
void TF_Nota_Entrada_Detalhe_Novo::CriaAbaTransporte(TDataSource *ds)
{
    auto *v = new QVBoxLayout(tbsTransporte);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(2);
    auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
    v->addLayout(l1);
    v->addLayout(l2);
    auto painel = [&](TPanel *&p, const char *nome, QHBoxLayout *linha) {
        p = new TPanel(tbsTransporte, QString::fromLatin1(nome));
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        linha->addWidget(p);
        return l;
    };
    auto campo = [&](QWidget *pai, QHBoxLayout *l, const char *rotulo, const char *nome, const char *field, int largura) {
        if (rotulo)
            l->addWidget(new TLabel(pai, QString(), QString::fromUtf8(rotulo)));
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(field));
        e->setMinimumWidth(largura);
        e->setMaximumWidth(largura + 30);
        l->addWidget(e);
        return e;
    };
    auto nome = [&](QWidget *pai, QHBoxLayout *l, const char *n, const char *field) {
        auto *t = new TDBText(pai, QString::fromLatin1(n));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(field));
        t->setMinimumWidth(110);
        l->addWidget(t, 1);
        return t;
    };
    auto *pl = painel(pnPlaca, "pnPlaca", l1);
    DBEdit_Placa = campo(pnPlaca, pl, "Placa Veículo / UF", "DBEdit_Placa", "PLACA_VEICULO", 70);
    DBEdit_UFPlaca = campo(pnPlaca, pl, nullptr, "DBEdit_UFPlaca", "UF_PLACA", 30);
    auto *tl = painel(pnTransportadora, "pnTransportadora", l1);
    DBEdit_Transportadora = campo(pnTransportadora, tl, "Transportadora", "DBEdit_Transportadora", "SEQUENCIAL_TRANSPORTADORA", 50);
    DBText_Transportadora = nome(pnTransportadora, tl, "DBText_Transportadora", "RAZAO_SOCIAL");
    auto *ml = painel(pnModalidadeTransporte, "pnModalidadeTransporte", l1);
    DBEdit17 = campo(pnModalidadeTransporte, ml, "Modalidade", "DBEdit17", "CODIGO_MODALIDADE_TRANSPORTE", 40);
    b_modalidade = new TSpeedButton(pnModalidadeTransporte, QStringLiteral("b_modalidade"));
    b_modalidade->SetCaption(QStringLiteral("..."));
    DBEdit17->SetLookupButton(b_modalidade);
    ml->addWidget(b_modalidade);
    DBText_ModalidadeTransporte = nome(pnModalidadeTransporte, ml, "DBText_ModalidadeTransporte", "DESCRICAO_MODALIDADE_TRANSP");
    l1->addWidget(new TLabel(tbsTransporte, QString(), QStringLiteral("Frete")));
    Q_ModalidadeFrete.SQL.SetText(QStringLiteral(
        "SELECT CASE codigo_modalidade_frete WHEN 0 THEN 'C' WHEN 1 THEN 'F' ELSE codigo_modalidade_frete::text END AS codigo,\n"
        "       descricao FROM erp_fis.modalidade_frete_nfe\n"
        " WHERE codigo_modalidade_frete IN (0, 1, 2, 3, 4, 9) OR :VERSAO > 3 ORDER BY codigo_modalidade_frete"));
    DS_ModalidadeFrete.SetDataSet(&Q_ModalidadeFrete);
    cbModalidadeFrete = new TDBLookupComboBox(tbsTransporte, QStringLiteral("cbModalidadeFrete"));
    cbModalidadeFrete->SetDataSource(ds);
    cbModalidadeFrete->SetDataField(QStringLiteral("TIPO_FRETE"));
    cbModalidadeFrete->SetListSource(&DS_ModalidadeFrete);
    cbModalidadeFrete->SetKeyField(QStringLiteral("CODIGO"));
    cbModalidadeFrete->SetListField(QStringLiteral("DESCRICAO"));
    cbModalidadeFrete->setMinimumWidth(170);
    l1->addWidget(cbModalidadeFrete);
    l1->addStretch();
    DBEdit_OrigemFrete = campo(tbsTransporte, l2, "Município Origem", "DBEdit_OrigemFrete", "ORIGEM_FRETE", 60);
    DBText_OrigemFrete = nome(tbsTransporte, l2, "DBText_OrigemFrete", "CID_ORIG_DESC");
    DBEdit_DestinoFrete = campo(tbsTransporte, l2, "Município Destino", "DBEdit_DestinoFrete", "DESTINO_FRETE", 60);
    DBText_DestinoFrete = nome(tbsTransporte, l2, "DBText_DestinoFrete", "CID_DEST_DESC");
    auto *vl = painel(pnVolumes, "pnVolumes", l2);
    DBEdit_EspecieVolumes = campo(pnVolumes, vl, "Espécie Volumes", "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", 70);
    DBEdit_QuantidadeVolumes = campo(pnVolumes, vl, "Qtde.", "DBEdit_QuantidadeVolumes", "QUANTIDADE_VOLUMES", 50);
    l2->addStretch();
    b_modalidade->OnClick = [this](TObject *s) { b_modalidadeClick(s); };
    DBEdit17->OnExit = [this](TObject *s) { DBEdit17Exit(s); };
    // Leaving a city shows its name.
    for (auto [e, campoNome] : {std::pair{DBEdit_OrigemFrete, "CID_ORIG_DESC"}, std::pair{DBEdit_DestinoFrete, "CID_DEST_DESC"}})
        e->OnExit = [this, e, campoNome](TObject *) {
            const auto st = Lista->Q_Nota_Entrada.State();
            if (st != dsInsert && st != dsEdit)
                return;
            TField *cidade = Lista->Q_Nota_Entrada.FieldByName(e->DataField());
            H(campoNome)->SetAsVariant(cidade->IsNull() ? QVariant()
                                                        : Valor(QStringLiteral("SELECT descricao FROM erp_fin.cidade "
                                                                               "WHERE id_cidade = :C"),
                                                                {{QStringLiteral("C"), cidade->Value()}}));
        };
}

// The tabs "Contábil" (the account and the cost object) and "Energia" (the connection type and
// voltage group of an energy invoice).
void TF_Nota_Entrada_Detalhe_Novo::CriaAbasContabilEnergia(TDataSource *ds)
{
    auto *c = new QHBoxLayout(tbsContabil);
    c->setContentsMargins(4, 2, 4, 2);
    auto campo = [&](TDBEdit *&e, const char *nome, const char *field, const char *rotulo) {
        e = new TDBEdit(tbsContabil, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(field));
        c->addWidget(new TLabel(tbsContabil, QString(), QString::fromUtf8(rotulo)));
        c->addWidget(e);
    };
    campo(DBEdit_Empenho, "DBEdit_Empenho", "CODIGO_EMPENHO", "Conta Contábil");
    campo(DBEdit_ObjetoCusto, "DBEdit_ObjetoCusto", "CODIGO_OBJETO_CUSTO", "Objeto de Custo");
    c->addStretch();
    auto *en = new QHBoxLayout(tbsEnergia);
    en->setContentsMargins(4, 2, 4, 2);
    qryTipoLigacao.SQL.SetText(QStringLiteral("SELECT codigo, descricao FROM erp_fis.v_tipo_ligacao ORDER BY codigo"));
    qryGrupoTensao.SQL.SetText(QStringLiteral("SELECT codigo, descricao FROM erp_fis.v_grupo_tensao ORDER BY codigo"));
    dsTipoLigacao.SetDataSet(&qryTipoLigacao);
    dsGrupoTensao.SetDataSet(&qryGrupoTensao);
    auto caixa = [&](TDBLookupComboBox *&b, const char *nome, const char *field, TDataSource *lista, const char *rotulo) {
        b = new TDBLookupComboBox(tbsEnergia, QString::fromLatin1(nome));
        b->SetDataSource(ds);
        b->SetDataField(QString::fromLatin1(field));
        b->SetListSource(lista);
        b->SetKeyField(QStringLiteral("CODIGO"));
        b->SetListField(QStringLiteral("DESCRICAO"));
        b->setMinimumWidth(260);
        en->addWidget(new TLabel(tbsEnergia, QString(), QString::fromUtf8(rotulo)));
        en->addWidget(b);
    };
    caixa(cbTipoLigacao, "cbTipoLigacao", "CODIGO_TIPO_LIGACAO", &dsTipoLigacao, "Tipo Ligação");
    caixa(cbGrupoTensao, "cbGrupoTensao", "CODIGO_GRUPO_TENSAO", &dsGrupoTensao, "Grupo Tensão");
    en->addStretch();
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaEnergia()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    const bool editavel = h.State() == dsInsert || h.State() == dsEdit;
    static const QStringList energia = {QStringLiteral("06"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("66")};
    if (!energia.contains(H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed())) {
        if (editavel) {
            for (const char *c : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
                if (!H(c)->IsNull() && H(c)->AsInteger() != 0)  // null already counts as none
                    H(c)->SetAsInteger(0);
        }
        tbsEnergia->SetTabVisible(false);
        return;
    }
    tbsEnergia->SetTabVisible(true);
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT codigo_tipo_ligacao, codigo_grupo_tensao FROM erp_mat.parametro_materiais "
                                 "WHERE codigo_empresa = :E"));
    p.ParamByName(QStringLiteral("E"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    p.Open();
    if (p.IsEmpty() || !editavel)
        return;
    for (const char *c : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
        if (H(c)->AsInteger() == 0 && p.FieldByName(QString::fromLatin1(c))->AsInteger() > 0)
            H(c)->SetAsInteger(p.FieldByName(QString::fromLatin1(c))->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaTransporte()
{
    static const QStringList frete = {QStringLiteral("57"), QStringLiteral("63"), QStringLiteral("67")};
    const bool transporte = m_transporteCategoria || frete.contains(H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed());
    // A freight document whose category asks for no transport data still chooses its freight modality.
    tbsTransporte->SetTabVisible(transporte || m_freteCategoria);
    pnVolumes->SetVisible(transporte && m_volumesCategoria);
    for (QWidget *w : std::initializer_list<QWidget *>{pnTransportadora, pnModalidadeTransporte})
        w->setVisible(transporte);
    ExibePlacaVeiculo(transporte && (H("UTILIZA_PLACA")->IsNull() || H("UTILIZA_PLACA")->AsInteger() == 1));
    if (tbsTransporte->TabVisible()) {
        Q_ModalidadeFrete.Close();
        const QString versao = Q_Parametros.Active() && Q_Parametros.FindField(QStringLiteral("VERSAO_XML_NFE"))
                                   ? Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString()
                                   : QString();
        Q_ModalidadeFrete.ParamByName(QStringLiteral("VERSAO"))->SetAsInteger(versao.isEmpty() ? 3 : versao.left(1).toInt());
        Q_ModalidadeFrete.Open();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool Visible)
{
    pnPlaca->SetVisible(Visible);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(TObject *)
{
    if (!b_modalidade->Enabled())
        return;
    if (isVisible() && DBEdit17->isEnabled())
        DBEdit17->SetFocus();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4407*/ codigo_modalidade_transporte AS \"Código\", descricao_modalidade_transp AS \"Descrição\"\n"
        "  FROM erp_mat.modalidade_transporte WHERE upper(descricao_modalidade_transp) LIKE :WordSearch\n"
        " ORDER BY codigo_modalidade_transporte"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H("CODIGO_MODALIDADE_TRANSPORTE")->SetAsVariant(codigo);
    DBEdit17Exit(DBEdit17);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    if (H("CODIGO_MODALIDADE_TRANSPORTE")->IsNull()) {
        H("ID_MODALIDADE_TRANSPORTE")->Clear();
        H("DESCRICAO_MODALIDADE_TRANSP")->SetAsString(QString());
        H("UTILIZA_PLACA")->SetAsInteger(0);
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_modalidade_transporte, descricao_modalidade_transp, coalesce(utiliza_placa, 0) "
                                 "FROM erp_mat.modalidade_transporte WHERE codigo_modalidade_transporte = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(H("CODIGO_MODALIDADE_TRANSPORTE")->Value());
    q.Open();
    if (q.IsEmpty()) {
        if (isVisible() && DBEdit17->isEnabled())
            DBEdit17->SetFocus();
        RecusaNota(QStringLiteral("Modalidade de Transporte não encontrada!"), mtWarning);
    }
    H("ID_MODALIDADE_TRANSPORTE")->SetAsVariant(q.Fields[0]->Value());
    H("DESCRICAO_MODALIDADE_TRANSP")->SetAsVariant(q.Fields[1]->Value());
    H("UTILIZA_PLACA")->SetAsInteger(q.Fields[2]->AsInteger());
    ExibePlacaVeiculo(q.Fields[2]->AsInteger() == 1);
}
