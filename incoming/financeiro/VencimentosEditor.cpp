#include "VencimentosEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "ContextoVencimento.h"
#include "SituacaoNota.h"
#include "TDatabase.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "VencimentosNota.h"
#include "TitulosAutomaticosNota.h"
#include "DistribuicaoCustoEditor.h"
#include "U_ERP_Consultas.h"
#include "ProtocoloPagamento.h"

#include "C_DetailGrid.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "ExtCtrls.h"
#include "Menus.h"

#include <QBoxLayout>

namespace notaentrada {

namespace {

TDatabase *Banco(TF_Nota_Entrada_Detalhe_Novo *ed) { return ed->Lista->Q_Nota_Entrada.Database(); }

QVariant Primeiro(TF_Nota_Entrada_Detalhe_Novo *ed, const QString &sql, qint64 chave)
{
    TQuery q;
    q.SetDatabaseName(Banco(ed)->DatabaseName());
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(chave);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

// The category's OBRIGATORIO_TITULO_PAGAR (2 = the invoice has no payables of its own).
int ObrigatorioTitulo(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    return Primeiro(ed, QStringLiteral(
        "SELECT coalesce(c.obrigatorio_titulo_pagar, 0) FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        " WHERE n.sequencial_nota_entrada = :N"), ed->Chave()).toInt();
}

bool Encerrada(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    const QString s = ed->H("SITUACAO")->AsString();
    return notaentrada::SituacaoTravaNota(s);
}

// The invoice, for the payables screens, while one title is entered for it.
NotaDoTitulo NotaParaTitulo(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    NotaDoTitulo c;
    c.sequencial = ed->Chave();
    c.empresa = ed->H("CODIGO_EMPRESA")->AsLargeInt();
    c.fornecedor = ed->H("CODIGO_FORNECEDOR")->IsNull() ? QVariant() : ed->H("CODIGO_FORNECEDOR")->AsVariant();
    c.cliente = ed->H("CODIGO_CLIENTE")->IsNull() ? QVariant() : ed->H("CODIGO_CLIENTE")->AsVariant();
    c.total = ed->H("VALOR_TOTAL")->AsCurrency();
    c.numero = ed->H("NOTA_ENTRADA")->AsLargeInt();
    c.categoria = ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant();
    c.especie = ed->H("ESPECIE")->AsString();
    c.flag = ed->flag;
    c.insereDataVencimento = ed->InsereDataVencimentoTitulo;
    return c;
}

// The payables list driven without being shown, released at the end of the operation.
class ListaTitulos {
public:
    ListaTitulos() : lista(CreateForm<TF_Titulo_Pagar>(Application))
    {
        lista->titulo = 1;
        lista->Q_Empresa.Close();
        lista->Q_Empresa.Open();
    }
    ~ListaTitulos()
    {
        if (lista)
            lista->Free();
    }
    // The detail for a title of the invoice: no "Novo", the origin fixed.
    void PreparaDetalhe()
    {
        TF_Titulo_Pagar_Detalhe *d = lista->F_Titulo_Pagar_Detalhe;
        d->B_Novo->setVisible(false);
        d->Novo1->SetVisible(false);
        d->Novo1->SetEnabled(false);
        d->Novo1->SetShortCut(scNone);
        d->RG_Origem->SetReadOnly(true);
        d->RG_Origem->setEnabled(false);
    }
    QPointer<TF_Titulo_Pagar> lista;
};

void Final(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    ed->AbreTitulosPagar();
    ed->habilitaDesabilitaCampos();
}

}  // namespace

void MontaBotoesVencimento(TF_Nota_Entrada_Detalhe_Novo *ed, QBoxLayout *barra)
{
    BotaoNaBarra(ed->b_add_vencimento, ed->TabSheetCusto, barra,
                 "b_add_vencimento", "Adiciona", "Adiciona um novo registro");
    BotaoNaBarra(ed->b_modifica_vencimento, ed->TabSheetCusto, barra,
                 "b_modifica_vencimento", "Modifica", "Edita o registro corrente");
    BotaoNaBarra(ed->b_exclui_vencimento, ed->TabSheetCusto, barra,
                 "b_exclui_vencimento", "Exclui", "Exclui o registro corrente");
    // "Protocolo": the vouchers of the invoice's payables for the finance department.
    TSpeedButton *protocolo = nullptr;
    BotaoNaBarra(protocolo, ed->TabSheetCusto, barra, "btnProtocolo", "Protocolo", "Imprime Protocolo de Pagamento");
    protocolo->OnClick = [ed](TObject *) { ImprimeProtocoloPagamento(Banco(ed), ed->Chave()); };
    barra->addStretch();
    ed->b_add_vencimento->OnClick = [ed](TObject *) { AdicionaVencimento(ed); };
    ed->b_modifica_vencimento->OnClick = [ed](TObject *) { ModificaVencimento(ed); };
    ed->b_exclui_vencimento->OnClick = [ed](TObject *) { ExcluiVencimento(ed); };
    ed->view_Titulo_Pagar->OnDblClick = [ed](TObject *) {
        if (ed->b_modifica_vencimento->isEnabled())
            ModificaVencimento(ed);
    };
}

void HabilitaBotoesVencimento(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    if (!ed->b_add_vencimento || !ed->Lista->Q_Nota_Entrada.Active() || ed->Lista->Q_Nota_Entrada.IsEmpty())
        return;
    const bool credito = ed->v_credito_icms_ativo_permanente != 0;
    const bool vazio = !ed->Q_Titulo_Pagar.Active() || ed->Q_Titulo_Pagar.IsEmpty();
    const int obrigatorio = ObrigatorioTitulo(ed);
    // Under the cost system an invoice is distributed whole before it has payables.
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isNull() && !inicio.toString().isEmpty() && !ed->H("DATA_ENTRADA")->IsNull() &&
        DateTimeToQDate(ed->H("DATA_ENTRADA")->AsDateTime()) >= inicio.toDate() &&
        LeTotalDistribuicao(ed->Chave()).aDistribuir() != Currency()) {
        for (TSpeedButton *b : {ed->b_add_vencimento, ed->b_modifica_vencimento, ed->b_exclui_vencimento})
            b->SetEnabled(false);
        return;
    }
    if (obrigatorio == 2) {
        for (TSpeedButton *b : {ed->b_add_vencimento, ed->b_modifica_vencimento, ed->b_exclui_vencimento})
            b->SetEnabled(false);
        return;
    }
    // A closed, cancelled or denied invoice only shows its titles.
    if (Encerrada(ed)) {
        ed->b_add_vencimento->SetEnabled(false);
        ed->b_exclui_vencimento->SetEnabled(false);
        ed->b_modifica_vencimento->SetEnabled(!vazio && !credito);
        return;
    }
    if (ed->contrato_despesa == 1) {
        ed->b_add_vencimento->SetEnabled(false);
        ed->b_exclui_vencimento->SetEnabled(false);
        ed->b_modifica_vencimento->SetEnabled(!vazio && !credito);
        return;
    }
    ed->b_add_vencimento->SetEnabled(!credito);
    if (vazio) {
        ed->b_modifica_vencimento->SetEnabled(false);
        ed->b_exclui_vencimento->SetEnabled(false);
        return;
    }
    // A title generated from a taxation line is not deleted here.
    const bool doImposto = !ed->Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->IsNull();
    ed->b_modifica_vencimento->SetEnabled(!credito);
    ed->b_exclui_vencimento->SetEnabled(!credito && !doImposto);
}

void AdicionaVencimento(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    // The items' cost must agree with their distribution first.
    if (ed->DistribuicaoCusto && !ed->DistribuicaoCusto->verificaDivergenciaRateioItem())
        return;
    if (!ed->b_add_vencimento->isEnabled())
        return;
    TDatabase *db = Banco(ed);
    const QString semParametro = ImpostosRetidosSemParametro(db, ed->Chave());
    if (!semParametro.isEmpty()) {
        MessageDlg(semParametro, mtWarning, {mbOK});
        return;
    }
    ed->flag = QStringLiteral("Adiciona");
    TQuery &h = ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    ed->Grava();
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    const qint64 nota = ed->Chave();

    // Advances of the supplier the invoice may use, chosen before the title is made.
    const Currency vinculado = Currency::fromCents(Primeiro(ed, QStringLiteral(
        "SELECT round(coalesce(sum(valor_pago), 0) * 100)::bigint FROM erp_mat.vencimentos_nota\n"
        " WHERE sequencial_nota_entrada = :N"), nota).toLongLong());
    if (ed->H("VALOR_TOTAL")->AsCurrency() > vinculado) {
        auto *dialogo = CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(Application);
        dialogo->SequencialNotaEntrada = nota;
        dialogo->CgcFornecedor = Primeiro(ed, QStringLiteral(
            "SELECT f.cgc FROM erp_mat.nota_entrada n JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
            " WHERE n.sequencial_nota_entrada = :N"), nota).toString();
        dialogo->CodigoEmpresa = ed->H("CODIGO_EMPRESA")->AsLargeInt();
        dialogo->AoVincular = [ed] { ed->AbreTitulosPagar(); };
        dialogo->Abre();
        if (!dialogo->Q_Titulo_Adiantamento.IsEmpty())
            dialogo->ShowModal();
        dialogo->Free();
    }

    ValoresVencimento valores;
    qint64 credor = 0;
    try {
        valores = AvaliaNovoVencimento(db, nota);
        if (!valores.GeraTitulo()) {
            Final(ed);
            return;
        }
        credor = CredorDoTitulo(db, nota);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        return;
    }
    const qint64 local = EmpresaLocalDoTitulo(db, EmpresaAtual().toLongLong(), ed->H("CODIGO_EMPRESA")->AsLargeInt());

    if (ParcelasFreteAutomaticas(db, nota)) {
        try {
            GravaParcelasFrete(db, nota, valores, credor, local);
        } catch (const Exception &e) {
            MessageDlg(e.Message(), e.Message().startsWith(QStringLiteral("Espécie")) ? mtWarning : mtError, {mbOK});
            return;
        }
        Final(ed);
        return;
    }

    qint64 especie = 0;
    try {
        especie = EspecieDoTitulo(db, nota);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    const VencimentoProposto vencimento = VencimentoDoTitulo(db, nota);
    ed->InsereDataVencimentoTitulo = vencimento.dosDocumentos ? QStringLiteral("S") : QString();
    {
        ContextoDaNota contexto(NotaParaTitulo(ed));
        ListaTitulos pagar;
        TF_Titulo_Pagar *lista = pagar.lista;
        lista->AbreTitulo(0, 0);
        TQuery &t = lista->Q_TituloPagar;
        t.Insert();
        auto F = [&t](const char *campo) { return t.FieldByName(QString::fromLatin1(campo)); };
        auto opcional = [&t](const char *campo) { return t.FindField(QString::fromLatin1(campo)); };
        F("SEQUENCIAL_NOTA_ENTRADA")->SetAsLargeInt(nota);
        F("CODIGO_EMPRESA")->SetAsLargeInt(ed->H("CODIGO_EMPRESA")->AsLargeInt());
        F("CODIGO_EMPRESA_LOCAL")->SetAsLargeInt(local);
        F("CODIGO_FORNECEDOR")->SetAsLargeInt(credor);
        F("DATA_EMISSAO")->SetAsDateTime(ed->H("DATA_ENTRADA")->AsDateTime());
        if (vencimento.dosDocumentos) {
            F("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(QDateToDateTime(vencimento.data));
            F("DATA_VENCIMENTO")->SetAsDateTime(QDateToDateTime(vencimento.data));
        } else {
            // Without a date from the purchase documents the clerk types the due dates.
            F("DATA_VENCIMENTO_ORIGINAL")->Clear();
            F("DATA_VENCIMENTO")->Clear();
        }
        F("ORIGEM")->SetAsString(QStringLiteral("M"));
        F("VALOR")->SetAsCurrency(valores.Liquido());
        F("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
        if (TField *f = opcional("CODIGO_EMPENHO")) {
            const QVariant empenho = Primeiro(ed, QStringLiteral(
                "SELECT codigo_empenho FROM erp_mat.fornecedor WHERE codigo_fornecedor = :N"), credor);
            if (empenho.isNull())
                f->Clear();
            else
                f->SetAsVariant(empenho);
        }
        if (!ed->H("CODIGO_INDICE")->IsNull()) {
            F("CODIGO_INDICE")->SetAsLargeInt(ed->H("CODIGO_INDICE")->AsLargeInt());
            if (TField *f = opcional("DESCRICAO_INDICE"))
                f->SetAsString(Primeiro(ed, QStringLiteral("SELECT descricao FROM erp_fin.indice WHERE codigo_indice = :N"),
                                        ed->H("CODIGO_INDICE")->AsLargeInt()).toString());
        }
        F("SEQUENCIAL_ESPECIE_TITULO")->SetAsLargeInt(especie);
        if (TField *f = opcional("CODIGO_ESPECIE"))
            f->SetAsString(Primeiro(ed, QStringLiteral(
                "SELECT codigo_especie FROM erp_fin.especie_titulo WHERE sequencial_especie_titulo = :N"), especie).toString());
        if (TField *f = opcional("DESCRICAO_ESPECIE_TITULO"))
            f->SetAsString(Primeiro(ed, QStringLiteral(
                "SELECT descricao FROM erp_fin.especie_titulo WHERE sequencial_especie_titulo = :N"), especie).toString());
        F("NUMERO_TITULO")->SetAsString(NumeroDoTitulo(db, nota));
        F("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(Primeiro(ed, QStringLiteral(
            "SELECT razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :N"), credor).toString());
        // A return takes the contractual discount of its order items.
        if (const auto desconto = DescontoContratualNota(db, nota)) {
            F("DESCONTO")->SetAsCurrency(desconto->taxa);
            F("DATA_DESCONTO")->SetAsDateTime(QDateToDateTime(
                DataDescontoContratual(vencimento.data, DateTimeToQDate(DataHoraServidor()))));
            F("DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));
            if (TField *f = opcional("TIPO_DESCONTO"))
                f->SetAsString(QStringLiteral("P"));
        }
        // The installation may store the title before its detail opens.
        const bool automatico = InsereTituloAutomatico();
        qint64 provisorio = 0;
        if (automatico) {
            if (!(F("VALOR")->AsCurrency() > Currency())) {
                t.Cancel();
                Final(ed);
                return;
            }
            provisorio = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
            try {
                if (F("DATA_VENCIMENTO")->IsNull()) {
                    F("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(QDateToDateTime(vencimento.data));
                    F("DATA_VENCIMENTO")->SetAsDateTime(QDateToDateTime(vencimento.data));
                }
                t.Post();
                item_entrada::GravaNaHora(t);
            } catch (const Exception &e) {
                if (t.State() == dsInsert || t.State() == dsEdit)
                    t.Cancel();
                t.CancelUpdates();
                if (!e.Message().isEmpty())
                    MessageDlg(e.Message(), mtError, {mbOK});
                Final(ed);
                return;
            }
            lista->AbreTitulo(0, provisorio);
            t.Edit();
            InsereCustoTituloAutomatico(db, nota, provisorio);
            if (!vencimento.dosDocumentos) {
                // Without a date from the purchase documents the clerk types the due dates.
                F("DATA_VENCIMENTO_ORIGINAL")->Clear();
                F("DATA_VENCIMENTO")->Clear();
            }
        }
        pagar.PreparaDetalhe();
        TF_Titulo_Pagar_Detalhe *detalhe = lista->F_Titulo_Pagar_Detalhe;
        detalhe->AtivaOuDesativa = 1;
        bool gravado = false;
        const auto aoGravar = detalhe->OnCommit;
        detalhe->OnCommit = [&gravado, aoGravar](bool excluindo) {
            if (aoGravar)
                aoGravar(excluindo);
            if (!excluindo)
                gravado = true;
        };
        detalhe->ShowModal();
        detalhe->OnCommit = aoGravar;
        if (t.State() == dsInsert || t.State() == dsEdit)
            t.Cancel();
        // A title stored at once whose detail was left without saving does not stay behind.
        if (automatico && !gravado)
            ExcluiTituloProvisorio(db, provisorio);
    }
    Final(ed);
}

void ModificaVencimento(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    if (!ed->b_modifica_vencimento->isEnabled() || !ed->Q_Titulo_Pagar.Active() || ed->Q_Titulo_Pagar.IsEmpty())
        return;
    ed->flag = QStringLiteral("Modifica");
    const qint64 titulo = ed->Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt();
    {
        ListaTitulos pagar;
        TF_Titulo_Pagar *lista = pagar.lista;
        lista->AbreTitulo(0, titulo);
        if (lista->Q_TituloPagar.IsEmpty()) {
            MessageDlg(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"), mtInformation, {mbOK});
        } else {
            pagar.PreparaDetalhe();
            // Titles of a closed invoice and automatic freight instalments are only looked at.
            lista->F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado =
                Encerrada(ed) || ParcelasFreteAutomaticas(Banco(ed), ed->Chave());
            lista->B_AlteraClick(nullptr);
        }
    }
    ed->AbreTitulosPagar();
}

void ExcluiVencimento(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    if (!ed->b_exclui_vencimento->isEnabled() || !ed->Q_Titulo_Pagar.Active() || ed->Q_Titulo_Pagar.IsEmpty())
        return;
    TDatabase *db = Banco(ed);
    const qint64 nota = ed->Chave();
    const qint64 titulo = ed->Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt();
    const QString origem = ed->Q_Titulo_Pagar.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    ed->b_exclui_vencimento->SetEnabled(false);
    try {
        if (ParcelasFreteAutomaticas(db, nota)) {
            // The automatic instalments go together.
            ExcluiTitulosFrete(db, nota);
        } else if (origem == QLatin1String("A") || origem == QLatin1String("T")) {
            if (origem == QLatin1String("A") &&
                MessageDlg(QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"), mtConfirmation,
                           {mbYes, mbNo}) != mrYes) {
                HabilitaBotoesVencimento(ed);
                return;
            }
            DesvinculaTitulo(db, nota, titulo);
        } else {
            const QVariant tributacao = ed->Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->AsVariant();
            const QVariant empresa = Primeiro(ed, QStringLiteral(
                "SELECT codigo_empresa FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :N"), titulo);
            {
                ListaTitulos pagar;
                TF_Titulo_Pagar *lista = pagar.lista;
                lista->AbreTitulo(0, titulo);
                if (lista->Q_TituloPagar.IsEmpty()) {
                    MessageDlg(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"), mtInformation,
                               {mbOK});
                } else {
                    lista->v_origem = QStringLiteral("O");
                    lista->F_Titulo_Pagar_Detalhe->ExcluiRegistro(&lista->Q_TituloPagar);
                }
            }
            // The withheld-tax titles follow the invoice's payment date, deleted or not.
            AtualizaImpostoTituloDataPagamento(db, nota, tributacao, empresa);
        }
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    Final(ed);
}

}  // namespace notaentrada
