#include "AnexosNotaEditor.h"

#include "AnexosTitulo.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QBoxLayout>

TAnexosNotaEditor::TAnexosNotaEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabSheetAnexos = new TTabSheet(ed->PageControl1, QStringLiteral("TabSheetAnexos"), QStringLiteral("Ane&xos"));
    auto *v = new QVBoxLayout(TabSheetAnexos);
    auto *b = new QHBoxLayout;
    BotaoNaBarra(B_AdicionaAnexos, TabSheetAnexos, b, "B_AdicionaAnexos", "Adiciona", "Adiciona Anexo");
    BotaoNaBarra(B_ModificaAnexos, TabSheetAnexos, b, "B_ModificaAnexos", "Modifica", "Modifica Anexo");
    BotaoNaBarra(B_ExcluiAnexos, TabSheetAnexos, b, "B_ExcluiAnexos", "Exclui", "Exclui Anexo");
    BotaoNaBarra(B_AbreAnexo, TabSheetAnexos, b, "B_AbreAnexo", "Abrir", "Abre o arquivo");
    b->addStretch();
    v->addLayout(b);
    // The invoice's own files (N) and those of its payable titles (T): its own (unless a cattle
    // settlement pays them), those it has a part of, and those of the settlements that include it.
    Q_NotaEntradaAnexos.SetName(QStringLiteral("Q_NotaEntradaAnexos"));
    Q_NotaEntradaAnexos.SQL.SetText(QStringLiteral(
        "SELECT 'N'::varchar AS tipo, 'Nota Entrada'::varchar AS origem, a.descricao, a.nome_arquivo,\n"
        "       a.id_nota_entrada_anexos, a.sequencial_nota_entrada, a.id_nota_entrada_anexos::bigint AS id_anexo,\n"
        "       NULL::bytea AS arquivo\n"
        "  FROM erp_mat.nota_entrada_anexos a WHERE a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION ALL\n"
        "SELECT 'T', 'Título - ' || t.numero_titulo, ta.descricao, ta.nome_arquivo, NULL::integer, :SEQUENCIAL_NOTA_ENTRADA,\n"
        "       ta.id_titulo_pagar_anexos::bigint, NULL::bytea\n"
        "  FROM erp_fin.titulo_pagar t JOIN erp_fin.titulo_pagar_anexos ta ON ta.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        " WHERE (t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "        AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
        "        AND NOT EXISTS (SELECT 1 FROM erp_pec.acerto_forma_pagamento af WHERE af.sequencial_titulo_pagar = t.sequencial_titulo_pagar))\n"
        "    OR EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        "                  AND vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "    OR EXISTS (SELECT 1 FROM erp_pec.acerto_forma_pagamento af\n"
        "                 JOIN erp_pec.acerto ac ON ac.id_acerto = af.id_acerto\n"
        "                 JOIN erp_pec.acerto_nota_fiscal an ON an.id_acerto = ac.id_acerto\n"
        "                WHERE af.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        "                  AND an.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY 1, 7"));
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
    Upd_NotaEntradaAnexos.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo,\n"
        "       arquivo) VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO, :ARQUIVO)"));
    // A modification without a newly chosen file keeps the stored bytes.
    Upd_NotaEntradaAnexos.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_anexos SET descricao = :DESCRICAO, nome_arquivo = :NOME_ARQUIVO,\n"
        "       arquivo = coalesce(:ARQUIVO, arquivo) WHERE id_nota_entrada_anexos = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Upd_NotaEntradaAnexos.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_entrada_anexos WHERE id_nota_entrada_anexos = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Q_NotaEntradaAnexos.SetUpdateObject(&Upd_NotaEntradaAnexos);
    Q_NotaEntradaAnexos.AfterInsert = [this](TDataSet *d) {
        const qint64 id = ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_anexos"));
        d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->SetAsLargeInt(id);
        d->FieldByName(QStringLiteral("ID_ANEXO"))->SetAsLargeInt(id);
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(
            m_ed->Chave());
        d->FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("N"));
        d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("Nota Entrada"));
    };
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    DS_NotaEntradaAnexos.OnDataChange = [this](TDataSource *, TField *) { HabilitaBotoes(); };
    cxGridAnexos = new TDBGrid(TabSheetAnexos, QStringLiteral("cxGridAnexos"));
    cxGridAnexos->SetDataSource(&DS_NotaEntradaAnexos);
    cxGridAnexos->SetReadOnly(true);
    cxGridAnexos->AddColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"));
    cxGridAnexos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    cxGridAnexos->AddColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"));
    m_grade = cxGridAnexos;
    v->addWidget(cxGridAnexos, 1);
    F_Anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>(ed, &DS_NotaEntradaAnexos);
    F_Anexos->SetCaption(QStringLiteral("Detalhes Anexos"));
    Q_NotaEntradaAnexos.BeforePost = [this](TDataSet *d) { F_Anexos->AnexosBeforePost(d); };
    Q_NotaEntradaAnexos.AfterPost = [this](TDataSet *d) { F_Anexos->AnexosAfterPost(d); };
    B_AdicionaAnexos->OnClick = [this](TObject *) { B_AdicionaAnexosClick(); };
    B_ModificaAnexos->OnClick = [this](TObject *) { B_ModificaAnexosClick(); };
    B_ExcluiAnexos->OnClick = [this](TObject *) { B_ExcluiAnexosClick(); };
    B_AbreAnexo->OnClick = [this](TObject *) { AbreArquivoAtual(); };
    cxGridAnexos->OnDblClick = [this](TObject *) {
        if (B_ModificaAnexos->isEnabled())
            B_ModificaAnexosClick();
        else
            AbreArquivoAtual();
    };
}

TAnexosNotaEditor::~TAnexosNotaEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
    if (F_Anexos)
        F_Anexos->Free();
}

void TAnexosNotaEditor::AbreAnexos()
{
    Q_NotaEntradaAnexos.Close();
    Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(m_ed->Chave());
    Q_NotaEntradaAnexos.Open();
    HabilitaBotoes();
}

void TAnexosNotaEditor::HabilitaBotoes()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!h.Active() || h.IsEmpty())
        return;
    const QString s = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool livre = s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R");
    const bool propria = Q_NotaEntradaAnexos.Active() && !Q_NotaEntradaAnexos.IsEmpty() &&
                         Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
    B_AdicionaAnexos->SetEnabled(livre);
    B_ModificaAnexos->SetEnabled(livre && propria);
    B_ExcluiAnexos->SetEnabled(livre && propria);
    B_AbreAnexo->SetEnabled(Q_NotaEntradaAnexos.Active() && !Q_NotaEntradaAnexos.IsEmpty());
}

void TAnexosNotaEditor::SalvaCabecalho()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (h.State() == dsEdit || h.State() == dsInsert) {
        m_ed->Grava();
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
    }
}

void TAnexosNotaEditor::B_AdicionaAnexosClick()
{
    if (!B_AdicionaAnexos->isEnabled())
        return;
    SalvaCabecalho();
    F_Anexos->NovoRegistro(&Q_NotaEntradaAnexos);
    AbreAnexos();
}

void TAnexosNotaEditor::B_ModificaAnexosClick()
{
    if (!B_ModificaAnexos->isEnabled())
        return;
    SalvaCabecalho();
    F_Anexos->AlteraRegistro(&Q_NotaEntradaAnexos);
    AbreAnexos();
}

void TAnexosNotaEditor::B_ExcluiAnexosClick()
{
    if (!B_ExcluiAnexos->isEnabled())
        return;
    SalvaCabecalho();
    F_Anexos->ExcluiRegistro(&Q_NotaEntradaAnexos, true, 0);
    AbreAnexos();
}

bool ArquivoExecutavel(const QString &nome)
{
    static const QStringList tipos = {"exe", "com", "bat", "cmd", "lnk", "pif", "scr", "cpl", "msi", "msp", "dll",
                                      "js",  "jse", "vbs", "vbe", "wsf", "wsh", "hta", "ps1", "psm1", "jar", "reg",
                                      "sh",  "app", "url", "inf", "scf", "gadget", "application"};
    const QString nomeArquivo = nome.trimmed().section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const int ponto = nomeArquivo.lastIndexOf(QLatin1Char('.'));
    return ponto >= 0 && tipos.contains(nomeArquivo.mid(ponto + 1).trimmed().toLower());
}

QString TAnexosNotaEditor::AbreArquivoAtual()
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return {};
    // A file that would run as a program is opened only when the clerk confirms it.
    const QString nome = Q_NotaEntradaAnexos.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    if (ArquivoExecutavel(nome) &&
        MessageDlg(QStringLiteral("Atenção! O arquivo \"%1\" é um programa ou script e pode executar comandos neste "
                                  "computador. Deseja realmente abri-lo?").arg(nome),
                   mtWarning, {mbYes, mbNo}, 0, mbNo) != mrYes)
        return {};
    return AbreAnexo(Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->AsLargeInt(),
                     Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N"));
}
