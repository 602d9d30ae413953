#include "U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Consultas.h"
#include "U_TransporteRomaneio.h"

#include <QFormLayout>

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

TQuery *ListaCodigos(const char *nome, const char *visao)
{
    auto *q = new TQuery(QString::fromLatin1(nome));
    q->SQL.SetText(QStringLiteral("SELECT codigo, descricao, codigo || ' - ' || descricao AS codigo_descricao FROM %1 ORDER BY codigo")
                       .arg(QString::fromLatin1(visao)));
    return q;
}
}  // namespace

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(QObject *AOwner,
                                                                                       TDataSource *DS_ValePedagio)
    : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_RomaneioValePedagio"));
    SetCaption(QStringLiteral("Detalhes CT-e Vale Pedagio"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    auto edit = [&](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = new TDBEdit(painel, QString::fromLatin1(nome));
        e->SetDataSource(DS_ValePedagio);
        e->SetDataField(QString::fromLatin1(campo));
        e->SetCharCase(ecUpperCase);
        f->addRow(rotulo, e);
        return e;
    };
    edtFornecedorCnpj = edit("edtFornecedorCnpj", "FORNECEDOR_CNPJ", QStringLiteral("CNPJ Fornecedor"));
    edtNumComprovante = edit("edtNumComprovante", "NUM_COMPROVANTE", QStringLiteral("Número Comprovante"));
    edtResponsavelCnpj = edit("edtResponsavelCnpj", "RESPONSAVEL_CNPJ", QStringLiteral("CNPJ Responsável"));
    edtValor = edit("edtValor", "VALOR", QStringLiteral("Valor"));
    Q_ViewTipo = ListaCodigos("Q_ViewTipo", "erp_fis.v_tipo_vale_pedagio");
    Q_ViewCombinacaoVeicular = ListaCodigos("Q_ViewCombinacaoVeicular", "erp_fis.v_combinacao_veicular");
    auto combo = [&](const char *nome, const char *campo, TQuery *lista, const QString &rotulo) {
        auto *c = new TDBLookupComboBox(painel, QString::fromLatin1(nome));
        c->SetDataSource(DS_ValePedagio);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetListSource(new TDataSource(lista));
        c->SetKeyField(QStringLiteral("CODIGO"));
        c->SetListField(QStringLiteral("CODIGO_DESCRICAO"));
        f->addRow(rotulo, c);
        return c;
    };
    cmbTipo = combo("cmbTipo", "TIPO", Q_ViewTipo, QStringLiteral("Tipo"));
    cmbCombinacaoVeicular = combo("cmbCombinacaoVeicular", "COMBINACAO_VEICULAR", Q_ViewCombinacaoVeicular, U("Combinação Veicular"));
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = edtFornecedorCnpj;
}

TF_Faturamento_Detalhe_RomaneioValePedagio::~TF_Faturamento_Detalhe_RomaneioValePedagio()
{
    delete Q_ViewTipo;
    delete Q_ViewCombinacaoVeicular;
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(TObject *Sender)
{
    for (TQuery *q : {Q_ViewTipo, Q_ViewCombinacaoVeicular}) {
        q->Close();
        q->Open();
    }
    TF_DetailGrid5::FormShow(Sender);
    if (edtFornecedorCnpj->CanFocus())
        edtFornecedorCnpj->setFocus();
}

namespace romaneio {

ValePedagioRomaneio::ValePedagioRomaneio()
{
    Q_CteValePedagio = new TQuery(QStringLiteral("Q_CteValePedagio"));
    Q_CteValePedagio->SQL.SetText(QStringLiteral(
        "SELECT fornecedor_cnpj, num_comprovante, responsavel_cnpj, valor, tipo, combinacao_veicular,"
        " id_romaneio_vale_pedagio, sequencial_romaneio FROM erp_fis.romaneio_vale_pedagio"
        " WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO ORDER BY id_romaneio_vale_pedagio"));
    m_upd = new TUpdateSQL();
    m_upd->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_fis.romaneio_vale_pedagio (id_romaneio_vale_pedagio, sequencial_romaneio, fornecedor_cnpj,"
        " num_comprovante, responsavel_cnpj, valor, tipo, combinacao_veicular) VALUES (:ID_ROMANEIO_VALE_PEDAGIO,"
        " :SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, :VALOR, :TIPO, :COMBINACAO_VEICULAR)"));
    m_upd->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_fis.romaneio_vale_pedagio SET fornecedor_cnpj = :FORNECEDOR_CNPJ, num_comprovante = :NUM_COMPROVANTE,"
        " responsavel_cnpj = :RESPONSAVEL_CNPJ, valor = :VALOR, tipo = :TIPO, combinacao_veicular = :COMBINACAO_VEICULAR"
        " WHERE id_romaneio_vale_pedagio = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    m_upd->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_fis.romaneio_vale_pedagio WHERE id_romaneio_vale_pedagio = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    Q_CteValePedagio->SetCachedUpdates(true);
    Q_CteValePedagio->SetUpdateObject(m_upd);
    Q_CteValePedagio->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_ROMANEIO_VALE_PEDAGIO"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_romaneio_vale_pedagio")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(m_romaneio);
    };
    Q_CteValePedagio->BeforePost = [](TDataSet *d) {
        const QString recusa =
            ValidaValePedagio(d->FieldByName(QStringLiteral("FORNECEDOR_CNPJ"))->AsString(),
                              d->FieldByName(QStringLiteral("NUM_COMPROVANTE"))->AsString(),
                              d->FieldByName(QStringLiteral("RESPONSAVEL_CNPJ"))->AsString(),
                              d->FieldByName(QStringLiteral("VALOR"))->AsVariant());
        if (!recusa.isEmpty()) {
            MessageDlg(recusa, mtError, {mbOK});
            Abort();
        }
    };
    DS_CteValePedagio = new TDataSource(Q_CteValePedagio);
}

ValePedagioRomaneio::~ValePedagioRomaneio()
{
    delete DS_CteValePedagio;
    delete Q_CteValePedagio;
    delete m_upd;
}

void ValePedagioRomaneio::Abre(qint64 sequencialRomaneio)
{
    m_romaneio = sequencialRomaneio;
    Q_CteValePedagio->Close();
    Q_CteValePedagio->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    Q_CteValePedagio->Open();
}

void ValePedagioRomaneio::Inclui(QObject *owner)
{
    auto *f = new TF_Faturamento_Detalhe_RomaneioValePedagio(owner, DS_CteValePedagio);
    try {
        f->NovoRegistro(Q_CteValePedagio);
    } catch (...) {
        f->Free();
        Abre(m_romaneio);
        throw;
    }
    f->Free();
    Abre(m_romaneio);
}

void ValePedagioRomaneio::Altera(QObject *owner)
{
    if (Q_CteValePedagio->IsEmpty())
        return;
    auto *f = new TF_Faturamento_Detalhe_RomaneioValePedagio(owner, DS_CteValePedagio);
    try {
        f->AlteraRegistro(Q_CteValePedagio);
    } catch (...) {
        f->Free();
        Abre(m_romaneio);
        throw;
    }
    f->Free();
    Abre(m_romaneio);
}

void ValePedagioRomaneio::Exclui(QObject *owner)
{
    if (Q_CteValePedagio->IsEmpty())
        return;
    auto *f = new TF_Faturamento_Detalhe_RomaneioValePedagio(owner, DS_CteValePedagio);
    try {
        f->ExcluiRegistro(Q_CteValePedagio, true, 0);
    } catch (...) {
        f->Free();
        Abre(m_romaneio);
        throw;
    }
    f->Free();
    Abre(m_romaneio);
}

}  // namespace romaneio
