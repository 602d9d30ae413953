#include "U_MotivoDevolucao.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"

#include <QFormLayout>

QPointer<TF_MotivoDevolucao> F_MotivoDevolucao;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_MotivoDevolucao"));
    SetCaption(U("Motivo Devolução"));
    Q_MotivoDevolucao.SetName(QStringLiteral("Q_MotivoDevolucao"));
    Q_MotivoDevolucao.SQL.SetText(QStringLiteral(
        "SELECT * FROM (/*PRG#5134*/ SELECT m.codigo_motivo_devolucao_venda, m.descricao, m.quebra_peso,\n"
        "       m.confirmar_motivo, m.id_setor_ocorrencia_devolucao, m.ativo, m.gera_entrada_estoque,\n"
        "       m.efetua_abatimento_titulo, m.codigo_baixa_devolucao, m.deduzir_cota_venda,\n"
        "       m.gera_debito_comissao_agente, m.instrucao_cobranca_com_envio, m.instrucao_cobranca_sem_envio,\n"
        "       CASE WHEN m.quebra_peso = 0 THEN 'Não' ELSE 'Sim' END AS descricao_quebra_peso,\n"
        "       CASE WHEN m.confirmar_motivo = 0 THEN 'Não' ELSE 'Sim' END AS descricao_confirmar\n"
        "  FROM erp_ven.motivo_devolucao_venda m\n"
        " WHERE m.ativo = :ATIVO) x\n"
        " ORDER BY codigo_motivo_devolucao_venda"));
    Q_MotivoDevolucao.SetCachedUpdates(true);
    Upd_MotivoDevolucao.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso,\n"
        "       confirmar_motivo, id_setor_ocorrencia_devolucao, ativo)\n"
        "VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO,\n"
        "        :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)"));
    Upd_MotivoDevolucao.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_ven.motivo_devolucao_venda SET descricao = :DESCRICAO, quebra_peso = :QUEBRA_PESO,\n"
        "       confirmar_motivo = :CONFIRMAR_MOTIVO, id_setor_ocorrencia_devolucao = :ID_SETOR_OCORRENCIA_DEVOLUCAO,\n"
        "       ativo = :ATIVO\n"
        " WHERE codigo_motivo_devolucao_venda = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Upd_MotivoDevolucao.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_ven.motivo_devolucao_venda WHERE codigo_motivo_devolucao_venda = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Q_MotivoDevolucao.SetUpdateObject(&Upd_MotivoDevolucao);
    DS_MainTable.SetDataSet(&Q_MotivoDevolucao);
    Q_MotivoDevolucao.AfterInsert = [this](TDataSet *d) { Q_MotivoDevolucaoAfterInsert(d); };
    Q_MotivoDevolucao.BeforePost = [this](TDataSet *d) { Q_MotivoDevolucaoBeforePost(d); };

    rdgAtivos = new TRadioGroup(this, QStringLiteral("rdgAtivos"));
    rdgAtivos->Items->Add(QStringLiteral("Ativo"));
    rdgAtivos->Items->Add(QStringLiteral("Inativo"));
    rdgAtivos->SetColumns(2);
    rdgAtivos->SetItemIndex(0);
    rdgAtivos->OnClick = [this](TObject *s) { rdgAtivosClick(s); };
    ClientLayout()->addWidget(rdgAtivos);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_MainTable);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), U("Código"));
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_QUEBRA_PESO"), QStringLiteral("Quebra de Peso"));
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_CONFIRMAR"), QStringLiteral("Confirmar Motivo"));
    DBGrid1->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Print->SetEnabled(true);
    B_Novo->OnClick = [this](TObject *s) { B_NovoClick(s); };
}

TF_MotivoDevolucao::~TF_MotivoDevolucao()
{
    DBGrid1->SetDataSource(nullptr);
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->Free();
}

void TF_MotivoDevolucao::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_MotivoDevolucao;
    try {
        F_MotivoDevolucaoDetalhe = CreateForm<TF_MotivoDevolucaoDetalhe>(this, this);
    } catch (const Exception &) {
    }
}

void TF_MotivoDevolucao::Reabre()
{
    Q_MotivoDevolucao.Close();
    Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO"))->SetAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    Q_MotivoDevolucao.Open();
}

void TF_MotivoDevolucao::FormShow(TObject *Sender)
{
    TF_EntryGrid2::FormShow(Sender);
    Reabre();
}

void TF_MotivoDevolucao::FormDestroy(TObject *Sender)
{
    TF_EntryGrid2::FormDestroy(Sender);
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->Free();
}

void TF_MotivoDevolucao::rdgAtivosClick(TObject *)
{
    Reabre();
    DBGrid1->SetFocus();
}

void TF_MotivoDevolucao::B_NovoClick(TObject *)
{
    F_MotivoDevolucaoDetalhe->NovoRegistro(&Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!Q_MotivoDevolucao.IsEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(&Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_MotivoDevolucao.IsEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(&Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_PrintClick(TObject *Sender)
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    F("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("Erp_Ven.Sq_Motivo_Devolucao_Venda")));
    F("QUEBRA_PESO")->SetAsInteger(0);
    F("CONFIRMAR_MOTIVO")->SetAsInteger(1);
    F("DESCRICAO_CONFIRMAR")->SetAsString(QStringLiteral("Sim"));
    F("DESCRICAO_QUEBRA_PESO")->SetAsString(U("Não"));
    F("ATIVO")->SetAsInteger(1);
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(TDataSet *DataSet)
{
    auto simNao = [](TField *f) { return f->AsInteger() != 0 ? QStringLiteral("Sim") : U("Não"); };
    DataSet->FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))
        ->SetAsString(simNao(DataSet->FieldByName(QStringLiteral("QUEBRA_PESO"))));
    DataSet->FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))
        ->SetAsString(simNao(DataSet->FieldByName(QStringLiteral("CONFIRMAR_MOTIVO"))));
}

// ---- TF_MotivoDevolucaoDetalhe ------------------------------------------------------------------

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(QObject *AOwner, TF_MotivoDevolucao *lista)
    : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    SetCaption(U("Motivo Devolução Detalhe"));
    TDataSource *ds = &lista->DS_MainTable;
    auto *form = new QFormLayout;
    auto edit = [&](const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        form->addRow(U(rotulo), e);
        return e;
    };
    auto check = [&](const char *nome, const char *campo, const char *rotulo) {
        auto *c = new TDBCheckBox(this, QString::fromLatin1(nome));
        c->SetCaption(U(rotulo));
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        form->addRow(c);
        return c;
    };
    DBEdit1 = edit("DBEdit1", "CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código");
    DBEdit1->SetReadOnly(true);
    DBEdit2 = edit("DBEdit2", "DESCRICAO", "Descrição");
    DBEdit2->setMaxLength(100);
    chkQuebraPeso = check("chkQuebraPeso", "QUEBRA_PESO", "Quebra de Peso");
    chkConfirmarMotivo = check("chkConfirmarMotivo", "CONFIRMAR_MOTIVO", "Confirmar Motivo na Recepção Física");
    qrySetorOcorrenciaDevolucao.SQL.SetText(QStringLiteral(
        "SELECT id_setor_ocorrencia_devolucao, descricao FROM erp_ven.setor_ocorrencia_devolucao ORDER BY descricao"));
    dsSetorOcorrenciaDevolucao.SetDataSet(&qrySetorOcorrenciaDevolucao);
    cbSetorOcorrencia = new TDBLookupComboBox(this, QStringLiteral("cbSetorOcorrencia"));
    cbSetorOcorrencia->SetDataSource(ds);
    cbSetorOcorrencia->SetDataField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    cbSetorOcorrencia->SetListSource(&dsSetorOcorrenciaDevolucao);
    cbSetorOcorrencia->SetKeyField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    cbSetorOcorrencia->SetListField(QStringLiteral("DESCRICAO"));
    form->addRow(U("Setor Ocorrência"), cbSetorOcorrencia);
    chkAtivo = check("chkAtivo", "ATIVO", "Ativo");
    ClientLayout()->addLayout(form);
    FirstTabField = DBEdit2;
}

TF_MotivoDevolucaoDetalhe::~TF_MotivoDevolucaoDetalhe()
{
    cbSetorOcorrencia->SetListSource(nullptr);
}

void TF_MotivoDevolucaoDetalhe::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    // A reason saved as a weight loss stays one.
    TQuery *q = &Lista->Q_MotivoDevolucao;
    chkQuebraPeso->SetReadOnly(q->State() != dsInsert &&
                               q->FieldByName(QStringLiteral("QUEBRA_PESO"))->AsInteger() == 1);
    qrySetorOcorrenciaDevolucao.Close();
    qrySetorOcorrenciaDevolucao.Open();
}

void TF_MotivoDevolucaoDetalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    qrySetorOcorrenciaDevolucao.Close();
    Lista->Reabre();
    Lista->DBGrid1->SetFocus();
}
