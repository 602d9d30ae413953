/*
 * Fills and guards the carriage fields of the invoice row held in the list form's Q_Nota_Entrada,
 * on widgets the editor supplies. Carrier picks, typed carrier numbers and the CT-e proposal end
 * in DBEdit13Exit, which checks the carrier and copies its name and plate. Abre keeps the
 * category, model and party codes, and HabilitaTransporte and AtualizaTransportadoraCTe compare
 * the row with them to act on changes. GuardaAplicados must therefore run after those two, or the
 * same change is applied again.
 */
#include "TransporteEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

bool ModeloTransporte(const QString &modelo)
{
    const QString m = modelo.trimmed();
    return m == QLatin1String("57") || m == QLatin1String("63") || m == QLatin1String("67");
}

// The box layout (of `raiz` or nested in it) that holds `w`.
QBoxLayout *LinhaDe(QLayout *raiz, QWidget *w)
{
    // A null or non-box layout ends the search on this branch, so a field inside a grid layout is
    // not found.
    auto *caixa = qobject_cast<QBoxLayout *>(raiz);
    if (!caixa)
        return nullptr;
    if (caixa->indexOf(w) >= 0)
        return caixa;
    for (int i = 0; i < caixa->count(); ++i)
        if (QLayout *l = caixa->itemAt(i)->layout())
            if (QBoxLayout *achada = LinhaDe(l, w))
                return achada;
    return nullptr;
}

// A lookup button put right after its field.
TSpeedButton *LupaApos(TDBEdit *campo, const char *nome)
{
    auto *b = new TSpeedButton(campo->parentWidget(), QString::fromLatin1(nome), QStringLiteral("..."));
    // With the field at position 2 the button goes in at 3. When no row is found the button still
    // exists and is tied to the field, but no layout places it.
    if (QBoxLayout *l = LinhaDe(campo->parentWidget()->layout(), campo))
        l->insertWidget(l->indexOf(campo) + 1, b);
    campo->SetLookupButton(b);
    return b;
}

}  // namespace

TTransporteNotaEditor::TTransporteNotaEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    b_transportadora = LupaApos(ed->DBEdit_Transportadora, "b_transportadora");
    btnCidadeOrigem = LupaApos(ed->DBEdit_OrigemFrete, "btnCidadeOrigem");
    btnCidadeDestino = LupaApos(ed->DBEdit_DestinoFrete, "btnCidadeDestino");
    b_transportadora->OnClick = [this](TObject *) { b_transportadoraClick(); };
    btnCidadeOrigem->OnClick = [this](TObject *) { btnCidadeOrigemClick(); };
    btnCidadeDestino->OnClick = [this](TObject *) { btnCidadeDestinoClick(); };
    ed->DBEdit_Transportadora->OnExit = [this](TObject *) { DBEdit13Exit(); };
}

// Snapshot of the row as shown. The text codes are trimmed because the later comparisons trim
// theirs; padding alone would otherwise count as a change.
void TTransporteNotaEditor::Abre()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    v_sequencial_categoria_entrada_old = h.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsVariant();
    v_codigo_modelo_documento_old = h.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString().trimmed();
    v_codigo_cliente_old = h.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString().trimmed();
    v_codigo_fornecedor_old = h.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString().trimmed();
}

// Same snapshot, taken again once the rules ran. Without it the next run would copy the modalities
// over the clerk's choice and ask about the carrier again.
void TTransporteNotaEditor::GuardaAplicados() { Abre(); }

void TTransporteNotaEditor::b_transportadoraClick()
{
    if (!b_transportadora->isEnabled())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    // The search form is created once and kept, so query, result column and search mode are set
    // before each opening.
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT razao_social AS \"Razão Social\", sequencial_transportadora AS \"Código\"\n"
        "  FROM erp_ven.transportadora WHERE upper(razao_social) LIKE :WordSearch ORDER BY razao_social"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    h.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsVariant(codigo);
    // A value set by code does not leave the field, so the exit rule is called directly. It
    // ignores a row that is not being edited, hence the Edit above.
    DBEdit13Exit();
}

void TTransporteNotaEditor::cidade(const char *campo, TDBEdit *e)
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT id_cidade AS \"Código\", descricao AS \"Cidade\", uf AS \"UF\" FROM erp_fin.cidade"), 1, 2, 1,
        pgWordSearch, QStringLiteral("Cidade"));
    if (id.isNull())
        return;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    h.FieldByName(QString::fromLatin1(campo))->SetAsVariant(id);
    if (e && e->OnExit)
        e->OnExit(e);
}

void TTransporteNotaEditor::btnCidadeOrigemClick()
{
    if (btnCidadeOrigem->isEnabled())
        cidade("ORIGEM_FRETE", m_ed->DBEdit_OrigemFrete);
}

void TTransporteNotaEditor::btnCidadeDestinoClick()
{
    if (btnCidadeDestino->isEnabled())
        cidade("DESTINO_FRETE", m_ed->DBEdit_DestinoFrete);
}

// Validates the row's carrier and copies its data. A refusal leaves by Abort, which also ends the
// method that called this one.
void TTransporteNotaEditor::DBEdit13Exit()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // Passing through a row in browse state must not raise a refusal. In Qt the button also reads
    // as disabled when a parent is, so locking a panel around it stops the check too.
    if ((h.State() != dsEdit && h.State() != dsInsert) || !b_transportadora->isEnabled())
        return;
    auto H = [&h](const char *c) { return h.FieldByName(QString::fromLatin1(c)); };
    TField *codigo = H("SEQUENCIAL_TRANSPORTADORA");
    // Null and 0 both mean no carrier: the name is emptied without a message, and the plate fields
    // are not touched.
    if (codigo->IsNull() || codigo->AsLargeInt() == 0) {
        H("RAZAO_SOCIAL")->SetAsString(QString());
        return;
    }
    TQuery t;
    t.SQL.SetText(QStringLiteral(
        "SELECT razao_social, placa_veiculo, uf_placa, id_entidade FROM erp_ven.transportadora WHERE sequencial_transportadora = :T"));
    t.ParamByName(QStringLiteral("T"))->SetAsLargeInt(codigo->AsLargeInt());
    t.Open();
    // Focus is moved only to a visible, enabled field. Abort then raises, so recusa does not
    // return and the copying below can rely on a found, active carrier.
    auto recusa = [&](const QString &texto, TMsgDlgType tipo) {
        MessageDlg(texto, tipo, {mbOK});
        if (m_ed->isVisible() && m_ed->DBEdit_Transportadora->isEnabled())
            m_ed->DBEdit_Transportadora->SetFocus();
        Abort();
    };
    if (t.IsEmpty())
        recusa(QStringLiteral("Tranportadora não encontrada ou não cadastrada!"), mtWarning);
    // An inactive carrier is refused before anything of it is taken.
    if (t.Fields[3]->IsNull() || EntidadeAtiva(t.Fields[3]->AsLargeInt()) != 1)
        recusa(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
               mtError);
    // Indexes follow the SELECT order: 0 name, 1 plate, 2 its UF, 3 entity. A carrier without a
    // plate overwrites the row's plate with null.
    H("PLACA_VEICULO")->SetAsVariant(t.Fields[1]->AsVariant());
    H("UF_PLACA")->SetAsVariant(t.Fields[2]->AsVariant());
    H("RAZAO_SOCIAL")->SetAsString(t.Fields[0]->AsString());
}

void TTransporteNotaEditor::DesabilitaCamposTransporte()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_ed->pnPlaca, m_ed->pnTransportadora, m_ed->pnModalidadeTransporte,
                                                       m_ed->pnVolumes, m_ed->cbModalidadeFrete, m_ed->DBEdit_OrigemFrete,
                                                       m_ed->DBEdit_DestinoFrete, btnCidadeOrigem, btnCidadeDestino})
        w->setEnabled(false);
    for (QLabel *l : m_ed->tbsTransporte->findChildren<QLabel *>())
        l->setEnabled(false);
    for (TDBEdit *e : m_ed->tbsTransporte->findChildren<TDBEdit *>())
        e->SetColor(clMenu);
}

void TTransporteNotaEditor::HabilitaCamposTransporte()
{
    HabilitaEdicao(m_ed->tbsTransporte, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ed->pnPlaca, m_ed->pnTransportadora, m_ed->pnModalidadeTransporte,
                                                       m_ed->pnVolumes, m_ed->cbModalidadeFrete, m_ed->DBEdit_OrigemFrete,
                                                       m_ed->DBEdit_DestinoFrete, btnCidadeOrigem, btnCidadeDestino})
        w->setEnabled(true);
    for (QLabel *l : m_ed->tbsTransporte->findChildren<QLabel *>())
        l->setEnabled(true);
    for (TDBEdit *e : m_ed->tbsTransporte->findChildren<TDBEdit *>())
        e->SetColor(clWindow);
}

void TTransporteNotaEditor::HabilitaTransporte()
{
    if (!m_ed->tbsTransporte->TabVisible())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    auto H = [&h](const char *c) { return h.FieldByName(QString::fromLatin1(c)); };
    const QString modelo = H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
    if (!ModeloTransporte(modelo)) {
        HabilitaCamposTransporte();
        return;
    }
    // The steps below write into the row, so outside edit or insert the tab keeps its present
    // state.
    if (h.State() != dsEdit && h.State() != dsInsert)
        return;
    DesabilitaCamposTransporte();
    TQuery c;
    // A row comes back only when the category imposes at least one modality. A null category
    // matches nothing and is treated as imposing none.
    c.SQL.SetText(QStringLiteral(
        "SELECT tipo_frete, id_modalidade_transporte FROM erp_mat.categoria_nota_entrada\n"
        " WHERE sequencial_categoria_entrada = :C AND (tipo_frete IS NOT NULL OR id_modalidade_transporte IS NOT NULL)"));
    c.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant());
    c.Open();
    const QString situacao = H("SITUACAO")->AsString();
    if (c.IsEmpty()) {
        if (situacao == QLatin1String("F"))
            DesabilitaCamposTransporte();
        else
            HabilitaCamposTransporte();
        return;
    }
    // The modalities are copied again only when the category or the model changed since.
    const bool mesmos = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant() == v_sequencial_categoria_entrada_old &&
                        modelo == v_codigo_modelo_documento_old;
    if (!c.Fields[0]->IsNull()) {
        m_ed->cbModalidadeFrete->setEnabled(false);
        if (!mesmos)
            H("TIPO_FRETE")->SetAsString(c.Fields[0]->AsString());
    } else {
        m_ed->cbModalidadeFrete->setEnabled(true);
    }
    if (!c.Fields[1]->IsNull()) {
        if (!mesmos) {
            H("CODIGO_MODALIDADE_TRANSPORTE")->SetAsVariant(c.Fields[1]->AsVariant());
            m_ed->DBEdit17Exit(m_ed->DBEdit17);
        }
        const QString s = situacao.left(1);
        if (s != QLatin1String("C") && s != QLatin1String("F") && s != QLatin1String("R"))
            HabilitaCamposTransporte();
    } else {
        m_ed->pnModalidadeTransporte->setEnabled(true);
        m_ed->DBEdit17->SetColor(clWindow);
    }
}

void TTransporteNotaEditor::AtualizaTransportadoraCTe()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    auto H = [&h](const char *c) { return h.FieldByName(QString::fromLatin1(c)); };
    if (H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() != QLatin1String("57") || !m_ed->tbsTransporte->TabVisible())
        return;
    const QString cliente = H("CODIGO_CLIENTE")->AsString().trimmed();
    const QString fornecedor = H("CODIGO_FORNECEDOR")->AsString().trimmed();
    // Either code changing is enough to go on. The kept codes are not renewed here; that is left
    // to GuardaAplicados.
    if (cliente == v_codigo_cliente_old && fornecedor == v_codigo_fornecedor_old)
        return;
    // A filled customer code wins over the supplier. Empty or non-numeric text converts to 0 and
    // falls into the branch for no issuer.
    const bool porCliente = !cliente.isEmpty();
    const qint64 emitente = (porCliente ? cliente : fornecedor).toLongLong();
    const bool nova = h.State() == dsInsert;
    TField *transportadora = H("SEQUENCIAL_TRANSPORTADORA");
    if (emitente <= 0) {
        // Without an issuer only an invoice being inserted loses its carrier; one already stored
        // keeps it.
        if (nova && !m_ed->DBEdit_Transportadora->Text().trimmed().isEmpty()) {
            transportadora->Clear();
            H("RAZAO_SOCIAL")->SetAsString(QString());
        }
        return;
    }
    // The carrier registered for the issuer's entity.
    TQuery t;
    // min yields one row even when nothing matches, so Fields[0] is read without an emptiness
    // test: null means no carrier for the entity, and of several, say 12 and 30, the lowest, 12,
    // is taken.
    t.SQL.SetText(porCliente ? QStringLiteral("SELECT min(t.sequencial_transportadora) FROM erp_ven.transportadora t\n"
                                              "  JOIN erp_fin.cliente c ON c.id_entidade = t.id_entidade WHERE c.codigo_cliente = :E")
                             : QStringLiteral("SELECT min(t.sequencial_transportadora) FROM erp_ven.transportadora t\n"
                                              "  JOIN erp_mat.fornecedor f ON f.id_entidade = t.id_entidade WHERE f.codigo_fornecedor = :E"));
    t.ParamByName(QStringLiteral("E"))->SetAsLargeInt(emitente);
    t.Open();
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    if (t.Fields[0]->IsNull()) {
        transportadora->Clear();
    } else if (transportadora->IsNull() || transportadora->AsLargeInt() != t.Fields[0]->AsLargeInt()) {
        // A carrier already on a stored invoice is replaced only with consent: 12 in the row and
        // 30 found asks, and No keeps 12. A new invoice or an empty field takes 30 unasked.
        if (nova || transportadora->IsNull() ||
            MessageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), mtConfirmation, {mbYes, mbNo}) ==
                mrYes)
            transportadora->SetAsLargeInt(t.Fields[0]->AsLargeInt());
    }
    // Checks whichever carrier the row now holds and brings its name and plate; after Clear it
    // empties the name.
    DBEdit13Exit();
}
