#include "U_AcoesBoletoTitulo.h"

#include "DBGrids.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "ToolEdit.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Validacoes.h"
#include "U_ImpressaoBoleto.h"
#include "U_NotificacaoBoleto.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "U_ValidacaoHomologacaoBoleto.h"
#include "U_Rel_DivergenciaHomologacao.h"
#include "U_Notify.h"
#include "U_ERP_Consultas.h"
#include "TDataSet.h"
#include "TDatabase.h"
#include "U_ERP_ClausulaIn.h"
#include "U_GeracaoBoleto.h"

#include <QFileInfo>

#include <QPointer>

namespace erp::boleto {

namespace {

// A boleto row stored without its PDF (an interrupted generation, a registration whose PDF
// never came back): said, never shown as an empty file.
const QString kSemPdf = QStringLiteral(
    "ATENÇÃO: O boleto deste título foi gerado, mas o arquivo PDF não está armazenado. Gere o boleto novamente.");
const QString kComplementar = QStringLiteral(
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
const QString kValorModificado = QStringLiteral(
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir "
    "ou Complementar!");
const QString kSemBoletoComplemento = QStringLiteral(
    "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");

QVariant Valor(const QString &sql, qint64 titulo)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    q.Open();
    return q.Eof() ? QVariant() : q.FieldByNumber(1)->Value();
}

qint64 TituloAtual(TF_Titulo_Receber_Novo_Detalhe &e)
{
    return e.Lista->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
}

int QtdeBoletos(qint64 t)
{
    return Valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :T"), t)
        .toInt();
}

// Receipts of the title: settlement rows, or the title's own settlement.
bool PossuiRecebimento(qint64 t)
{
    return Valor(QStringLiteral(
               "SELECT (EXISTS (SELECT 1 FROM erp_fin.recebimento_fatura WHERE sequencial_titulo_receber = :T)"
               "     OR EXISTS (SELECT 1 FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"
               "                   AND data_baixa IS NOT NULL))::int"), t)
               .toInt()
        == 1;
}

// Instructions that changed the value of a title that has a boleto.
bool PossuiInstrucaoValor(qint64 t)
{
    return Valor(QStringLiteral(
               "SELECT count(*) FROM erp_fin.instrucao_titulo it"
               "  JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca"
               " WHERE it.sequencial_titulo_receber = :T AND ic.campo_modificacao = 'V' AND ic.tipo_complemento = 'N'"
               "   AND ic.atualiza_titulo = 1"
               "   AND EXISTS (SELECT 1 FROM erp_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = :T)"), t)
               .toInt()
        > 0;
}

// The title came from a substitute or complementary boleto.
bool OriginadoDeConversao(qint64 t)
{
    return Valor(QStringLiteral(
               "SELECT count(*) FROM erp_fin.item_conversao_receber WHERE sequencial_titulo_destino = :T AND origem = 'B'"),
               t)
               .toInt()
        > 0;
}

struct Conta {
    qint64 sequencial = 0;   // correspondent account when there is one
    qint64 propria = 0;      // the title's own account
    qint64 especie = 0;
    QString numero;
    QString codigoCancelamento;
    qint64 empresa = 0;
};

Conta ContaDoTitulo(qint64 t)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente, 0) AS conta,"
        "       coalesce(t.sequencial_conta_corrente, 0) AS propria, coalesce(t.id_especie_cobranca, 0) AS especie,"
        "       cc.numero_conta, p.codigo_instrucao_cancelamento, t.codigo_empresa"
        "  FROM erp_fin.titulo_receber t"
        "  LEFT JOIN erp_fin.conta_corrente cc"
        "    ON cc.sequencial_conta_corrente = coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente)"
        "  LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = t.codigo_empresa"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(t);
    q.Open();
    Conta c;
    if (q.Eof())
        return c;
    c.sequencial = q.FieldByName(QStringLiteral("CONTA"))->AsLargeInt();
    c.propria = q.FieldByName(QStringLiteral("PROPRIA"))->AsLargeInt();
    c.especie = q.FieldByName(QStringLiteral("ESPECIE"))->AsLargeInt();
    c.numero = q.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString();
    c.codigoCancelamento = q.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"))->AsString();
    c.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    return c;
}

bool DescontoAbatimentoBoleto(qint64 empresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT desconto_abatimento_boleto FROM erp_ven.parametros WHERE codigo_empresa = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(empresa);
    q.Open();
    return !q.Eof() && q.FieldByNumber(1)->AsInteger() == 1;
}

int PossuiRetiradaBanco(qint64 t)
{
    return Valor(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__possui_retirada_banco(:T)"), t).toInt();
}

// The complementary ("C") or substitute ("S") boleto form, then the title reloaded with its new
// open value, also when the form ends with an error.
void AbreComplementar(TF_Titulo_Receber_Novo_Detalhe &e, const QString &origem)
{
    QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> f =
        CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(&e, &e);
    struct Fim {
        QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> &f;
        TF_Titulo_Receber_Novo_Detalhe &e;
        ~Fim()
        {
            if (f)
                f->Free();
            e.AtualizaTituloReceber();
        }
    } fim{f, e};
    f->v_origem_processo = origem;
    if (origem == QLatin1String("S"))
        f->SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
    f->ShowModal();
}

double ValorAtualizado(TF_Titulo_Receber_Novo_Detalhe &e)
{
    return e.Lista->Q_Titulo_Receber->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat();
}

}  // namespace

TAcoesBoletoTitulo &AcoesBoletoTitulo()
{
    static TAcoesBoletoTitulo acoes;
    return acoes;
}

void TAcoesBoletoTitulo::Executa(const QString &acao, TF_Titulo_Receber_Novo_Detalhe &e)
{
    if (acao == QLatin1String("Visualiza"))
        Visualiza(e);
    else if (acao == QLatin1String("Atualizar"))
        Atualizar(e);
    else if (acao == QLatin1String("Lote"))
        Lote(e);
    else if (acao == QLatin1String("Envia"))
        Envia(e);
    else if (acao == QLatin1String("Complementar"))
        Complementar(e);
    else if (acao == QLatin1String("Substituir"))
        Substituir(e);
    else if (acao == QLatin1String("DialogoBoleto"))
        DialogoBoleto(e);
    else if (acao == QLatin1String("ImprimeGerado"))
        ImprimeGerado(e);
    else if (acao == QLatin1String("DivergenciaHomologacao"))
        DivergenciaHomologacao(e);
    else if (acao == QLatin1String("VisualizaSerasa"))
        VisualizaSerasa(e);
}

void TAcoesBoletoTitulo::Visualiza(TF_Titulo_Receber_Novo_Detalhe &e)
{
    e.ImpressaoBoletoPelaTelaTituloReceber = false;
    const qint64 t = TituloAtual(e);
    if (QtdeBoletos(t) > 0) {
        e.VerificaSituacaoNota(double(t));
        QString recusado;
        if (!ImprimeBoletoGerado(t, true, &recusado))
            MessageDlg(kSemPdf, mtWarning, {mbOK});
        AvisaBoletoNaoEntregue(recusado, true);
        return;
    }
    if (MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mtWarning, {mbYes, mbNo}) == mrYes)
        Atualizar(e);
}

void TAcoesBoletoTitulo::Atualizar(TF_Titulo_Receber_Novo_Detalhe &e)
{
    // A title being edited is saved first and stays in edit.
    TQuery *linha = e.Lista->Q_Titulo_Receber;
    if (linha->State() == dsEdit || linha->State() == dsInsert) {
        e.Grava();
        linha->Edit();
    }
    if (e.ImpressaoBoletoPelaTelaTituloReceber) {
        Lote(e);
        return;
    }
    const qint64 t = TituloAtual(e);
    e.VerificaSituacaoNota(double(t));
    if (PossuiRecebimento(t)) {
        MessageDlg(kComplementar, mtInformation, {mbOK});
        return;
    }
    if (PossuiInstrucaoValor(t)) {
        MessageDlg(kValorModificado, mtInformation, {mbOK});
        return;
    }
    const Conta c = ContaDoTitulo(t);
    if (!BoletoHomologado(c.numero, true, c.especie, c.sequencial))
        return;
    QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> d = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(&e, &e);
    struct Libera {
        QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> &d;
        ~Libera() { if (d) d->Free(); }
    } libera{d};
    d->setSequencialTitulo(double(t));
    d->habilitaOpcaoValorDocumento(DescontoAbatimentoBoleto(c.empresa));
    d->ShowModal();
    if (d && d->getNovoBoletoGerado())
        e.AbreBoletos();
}

QString ResumoGeracaoBoletos(const QList<qint64> &titulos, bool *falhou)
{
    int gerados = 0;
    QStringList falhas;
    for (qint64 t : titulos) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT t.numero_titulo,"
            "       (SELECT count(*) FROM erp_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = t.sequencial_titulo_receber) AS boletos,"
            "       (SELECT string_agg(i.mensagem, '; ' ORDER BY i.id_titulo_receb_inconsistencia)"
            "          FROM erp_fin.titulo_receb_inconsistencia i WHERE i.sequencial_titulo_receber = t.sequencial_titulo_receber) AS erros"
            "  FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = :T"));
        q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(t);
        q.Open();
        const QString erros = q.IsEmpty() ? QStringLiteral("título não encontrado") : q.FieldByName(QStringLiteral("ERROS"))->AsString();
        if (!q.IsEmpty() && erros.isEmpty() && q.FieldByName(QStringLiteral("BOLETOS"))->AsInteger() > 0) {
            ++gerados;
            continue;
        }
        const QString numero = q.IsEmpty() ? QString::number(t) : q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        falhas << QStringLiteral("Título %1: %2").arg(numero, erros.isEmpty() ? QStringLiteral("boleto não gerado") : erros);
    }
    if (falhou)
        *falhou = !falhas.isEmpty();
    QString texto = QStringLiteral("Boletos gerados: %1 de %2.").arg(gerados).arg(titulos.size());
    if (!falhas.isEmpty())
        texto += QStringLiteral("\n\nNão gerados:\n") + falhas.join(QLatin1Char('\n'));
    return texto;
}

void TAcoesBoletoTitulo::Lote(TF_Titulo_Receber_Novo_Detalhe &e)
{
    TF_Titulo_Receber_Novo *l = e.Lista;
    TQuery *q = l->Q_Titulo_Receber;
    struct Linha { qint64 chave; QString tipo; bool liquidado; };
    QList<Linha> linhas;
    for (int r = 0; r < q->RowCountForView(); ++r)
        if (l->DBGrid1->ValueAt(r, QStringLiteral("check")).toString() == QLatin1String("1")
            && l->DBGrid1->ValueAt(r, QStringLiteral("QTDE_BOLETOS")).toInt() == 0)
            linhas << Linha{l->DBGrid1->ValueAt(r, QStringLiteral("CHAVE")).toLongLong(),
                            l->DBGrid1->ValueAt(r, QStringLiteral("TIPO_COBRANCA")).toString(),
                            !l->DBGrid1->ValueAt(r, QStringLiteral("DATA_BAIXA")).isNull()};
    QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> d;
    struct Libera {
        QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> &d;
        ~Libera() { if (d) d->Free(); }
    } libera{d};
    auto registra = [](qint64 t, const QString &m) { TF_Titulo_Receber_Novo::InsereInconsistencia(double(t), m); };
    for (const Linha &linha : linhas) {
        const qint64 t = linha.chave;
        q->Locate(QStringLiteral("CHAVE"), t);
        {
            TQuery del;
            del.SQL.SetText(QStringLiteral("DELETE FROM erp_fin.titulo_receb_inconsistencia WHERE sequencial_titulo_receber = :T"));
            del.ParamByName(QStringLiteral("T"))->SetAsLargeInt(t);
            del.ExecSQL();
        }
        if (linha.tipo != QLatin1String("CO")) {
            registra(t, QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"));
            continue;
        }
        if (linha.liquidado) {
            registra(t, QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
            continue;
        }
        try {
            e.VerificaSituacaoNota(double(t));
        } catch (const std::exception &x) {
            registra(t, dynamic_cast<const EAbort *>(&x) ? QStringLiteral("Operation aborted") : QString::fromUtf8(x.what()));
            continue;
        }
        if (PossuiRecebimento(t))
            throw Exception(kComplementar);
        if (PossuiInstrucaoValor(t))
            throw Exception(kValorModificado);
        const Conta c = ContaDoTitulo(t);
        if (c.propria <= 0) {
            e.vErroHomologacao = false;
            registra(t, QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"));
            continue;
        }
        if (!BoletoHomologado(c.numero, false, c.especie, c.sequencial)) {
            e.vErroHomologacao = true;
            registra(t, QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" %1 \", espécie "
                                       "de cobrança %2 e não será possível a emissão do boleto, por favor, contacte o "
                                       "administrador do sistema!")
                            .arg(c.numero)
                            .arg(c.especie, 5, 10, QLatin1Char('0')));
            continue;
        }
        try {
            if (!d)
                d = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(&e, &e);
            d->ImpressaoBoletoPelaTelaTituloReceber = true;
            d->setSequencialTitulo(double(t));
            if (e.vMostrouTelaImpressaoBoleto) {
                d->edtDataBase->SetDate(l->ImpressaoBoletoDataBase);
                d->mmJustificativa->SetText(l->ImpressaoBoletoJustificativa);
                d->rdgValorDocumento->SetItemIndex(l->ImpressaoBoletoValorDocumento);
                if (l->ImprimeVisualiza != QLatin1String("V"))
                    d->B_ImprimeClick(nullptr);
                else
                    d->B_VisualizaClick(nullptr);
                d->Close();
            } else {
                e.vMostrouTelaImpressaoBoleto = true;
                d->HabilitaDesabilitaComponentes(l->BoletosNovos > 0);
                d->ShowModal();
            }
        } catch (const std::exception &x) {
            registra(t, dynamic_cast<const EAbort *>(&x) ? QStringLiteral("Operation aborted") : QString::fromUtf8(x.what()));
            if (d)
                d->Free();
            d = nullptr;  // the next title gets a new dialog
        }
    }
    // The run ends with what was generated and what was not, and why.
    QList<qint64> titulos;
    for (const Linha &linha : linhas)
        titulos << linha.chave;
    if (!titulos.isEmpty()) {
        bool falhou = false;
        const QString resumo = ResumoGeracaoBoletos(titulos, &falhou);
        MessageDlg(resumo, falhou ? mtWarning : mtInformation, {mbOK});
    }
}

void TAcoesBoletoTitulo::Envia(TF_Titulo_Receber_Novo_Detalhe &e)
{
    const qint64 t = TituloAtual(e);
    if (QtdeBoletos(t) == 0) {
        if (MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mtWarning, {mbYes, mbNo}) == mrYes)
            Atualizar(e);
        return;
    }
    if (MessageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    const QString arquivo = carregarBoleto(t);  // the newest boleto, in the temporary folder (left there)
    const QString nome = QFileInfo(arquivo).fileName();

    // The title's recipient and the message variables.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.codigo_empresa, cl.id_entidade, e.cnpj AS empresa_cnpj, e.razao_social AS empresa_razao_social,"
        " e.endereco AS empresa_endereco, e.cep AS empresa_cep, e.uf AS empresa_uf, e.cidade AS empresa_cidade,"
        " cl.cgc AS cliente_cnpj, cl.razao_social AS cliente_razao_social, r.razao_social AS representante,"
        " (SELECT n.numero_nota FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = t.sequencial_nota_saida) AS nota,"
        " t.data_vencimento"
        " FROM erp_fin.titulo_receber t"
        " LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
        " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
        " LEFT JOIN erp_fin.representante r ON r.codigo_representante = t.codigo_representante"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(t);
    q.Open();
    auto campo = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
    const qint64 empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    const QVariant idEntidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();

    QPointer<TF_Notify> n = CreateForm<TF_Notify>(&e);
    struct Libera {
        QPointer<TF_Notify> &n;
        ~Libera() { if (n) n->Free(); }
    } libera{n};
    TListaObjetos<TEntidade> entidades(true);
    auto *destino = new TEntidade;
    destino->idEntidade = idEntidade;
    const QList<std::pair<const char *, QString>> variaveis{
        {"<EMPRESA_CNPJ>", campo("EMPRESA_CNPJ")}, {"<EMPRESA_RAZAO_SOCIAL>", campo("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", campo("EMPRESA_ENDERECO")}, {"<EMPRESA_CEP>", campo("EMPRESA_CEP")},
        {"<EMPRESA_UF>", campo("EMPRESA_UF")}, {"<EMPRESA_CIDADE>", campo("EMPRESA_CIDADE")}, {"<LISTA_ANEXO>", nome},
        {"<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ")}, {"<CLIENTE_RAZAO_SOCIAL>", campo("CLIENTE_RAZAO_SOCIAL")},
        {"<CLIENTE_LISTA_ATRASADOS>", {}}, {"<CLIENTE_TOTAL_ATRASADOS>", {}}, {"<CLIENTE_LISTA_VENCER>", {}},
        {"<CLIENTE_TOTAL_VENCER>", {}}, {"<CLIENTE_LISTA_ABERTOS>", {}}, {"<CLIENTE_TOTAL_ABERTOS>", {}},
        {"<CLIENTE_LIMITE_CREDITO>", {}}, {"<CLIENTE_SALDO_LIMITE_CREDITO>", {}}, {"<DATA_REMESSA>", {}},
        {"<CONTA_REMESSA>", {}}, {"<AGENCIA_REMESSA>", {}}, {"<CLIENTE_TITULOS_VENCIMENTO_DIA>", {}},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", campo("REPRESENTANTE")}, {"<TITULO_NUMERO_NOTA>", campo("NOTA")},
        {"<TITULO_DATA_VENCIMENTO>",
         q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull()
             ? QString()
             : DateTimeToQDate(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"))}};
    for (const auto &[variavel, valor] : variaveis)
        destino->adicionarTag(QString::fromLatin1(variavel), valor);
    entidades.AddObject(idEntidade.toString(), destino);
    n->gerenciarNotificacoes(1, QStringLiteral("ERP_VEN.ENTIDADE"), &entidades, double(empresa), true);
    if (!arquivo.isEmpty()) {
        TAnexo anexo;
        anexo.caminhoArquivo = arquivo;
        anexo.nomeArquivo = nome;
        anexo.tamanhoArquivo = n->getTamanhoArquivoFormatado(arquivo);
        n->adicionarAnexo(&anexo, 0);
    }
    // The company's automatic text of the boleto notification (process 1).
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT a.assunto, a.mensagem FROM erp_fin.parametros p"
                                 " JOIN erp.auto_texto a ON a.id_auto_texto = p.id_auto_texto AND a.id_processo_notificacao = 1"
                                 " WHERE p.codigo_empresa = :EMPRESA AND p.enviar_email_boleto = 1"));
    p.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    p.Open();
    if (!p.IsEmpty()) {
        n->edtAssunto->SetText(p.FieldByName(QStringLiteral("ASSUNTO"))->AsString());
        n->meMensagens->Lines->Add(p.FieldByName(QStringLiteral("MENSAGEM"))->AsString());
    }
    n->ShowModal();
}

void TAcoesBoletoTitulo::Complementar(TF_Titulo_Receber_Novo_Detalhe &e)
{
    const qint64 t = TituloAtual(e);
    if (QtdeBoletos(t) == 0) {
        MessageDlg(kSemBoletoComplemento, mtInformation, {mbOK});
        return;
    }
    e.VerificaSituacaoNota(double(t));
    if (OriginadoDeConversao(t)) {
        MessageDlg(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um "
                                  "Boleto Substituto ou Complementar! "), mtError, {mbOK});
        Abort();
    }
    if (!PossuiRecebimento(t)) {
        MessageDlg(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor "
                                  "utilize a opção Substituir!"), mtInformation, {mbOK});
        return;
    }
    const Conta c = ContaDoTitulo(t);
    if (PossuiRetiradaBanco(t) == 1 && ValorAtualizado(e) > 0) {
        AbreComplementar(e, QStringLiteral("C"));
        return;
    }
    MessageDlg(QStringLiteral("Operação não permitida! O título não possui a instrução (%1) de retirada do banco, ou já "
                              "está baixado. Por favor verifique!").arg(c.codigoCancelamento), mtInformation, {mbOK});
}

void TAcoesBoletoTitulo::Substituir(TF_Titulo_Receber_Novo_Detalhe &e)
{
    const qint64 t = TituloAtual(e);
    if (QtdeBoletos(t) == 0) {
        MessageDlg(kSemBoletoComplemento, mtInformation, {mbOK});
        return;
    }
    e.VerificaSituacaoNota(double(t));
    if (OriginadoDeConversao(t)) {
        MessageDlg(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um "
                                  "Boleto Substituto ou Complementar! "), mtError, {mbOK});
        Abort();
    }
    if (PossuiRecebimento(t)) {
        MessageDlg(kComplementar, mtInformation, {mbOK});
        return;
    }
    const Conta c = ContaDoTitulo(t);
    const int retirada = PossuiRetiradaBanco(t);
    const double atualizado = ValorAtualizado(e);
    if (retirada == 1 && atualizado > 0) {
        AbreComplementar(e, QStringLiteral("S"));
        return;
    }
    if (retirada != 0) {
        if (atualizado == 0)
            MessageDlg(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"),
                       mtInformation, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Operação não permitida! O título não possui a instrução (%1) de retirada do banco. Por favor "
                              "verifique!").arg(c.codigoCancelamento), mtInformation, {mbOK});
}

void TAcoesBoletoTitulo::DialogoBoleto(TF_Titulo_Receber_Novo_Detalhe &e)
{
    const qint64 t = TituloAtual(e);
    QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> d = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(&e, &e);
    struct Libera {
        QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> &d;
        ~Libera() { if (d) d->Free(); }
    } libera{d};
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    d->setSequencialTitulo(double(t));
    d->HabilitaDesabilitaComponentes(false);
    d->NovoBoletoGerado = true;  // the stored boleto is shown, not a new one
    e.vMostrouTelaImpressaoBoleto = true;
    d->ShowModal();
}

void TAcoesBoletoTitulo::ImprimeGerado(TF_Titulo_Receber_Novo_Detalhe &e)
{
    const qint64 t = TituloAtual(e);
    if (!ImprimeBoletoGerado(t, e.Lista->ImprimeVisualiza == QLatin1String("V")) && QtdeBoletos(t) > 0)
        MessageDlg(kSemPdf, mtWarning, {mbOK});
}

void TAcoesBoletoTitulo::DivergenciaHomologacao(TF_Titulo_Receber_Novo_Detalhe &e)
{
    if (!ExisteDivergenciaHomologacao())
        return;
    auto *r = CreateReport<TF_Rel_DivergenciaHomologacao>(&e);
    struct Libera {
        TF_Rel_DivergenciaHomologacao *r;
        ~Libera() { delete r; }
    } libera{r};
    r->Pr_ImprimeDivergenciaHomologacao();
}

void TAcoesBoletoTitulo::VisualizaSerasa(TF_Titulo_Receber_Novo_Detalhe &e)
{
    TQuery *q = e.Q_BoletoSerasa;
    if (!q->Active() || q->IsEmpty())
        return;
    if (q->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull()
        && q->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ")
                       + q->FieldByName(QStringLiteral("NUMERO_REMESSA"))->AsString()
                       + QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                   mtError, {mbOK});
        Abort();
    }
    const qint64 item = q->FieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM"))->AsLargeInt();
    const QVariant dataBase = q->FieldByName(QStringLiteral("DATA_BASE"))->Value();
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    QString arquivo;
    {
        // One unit: the temporary title, the boleto stored on the item and the title's removal.
        TTransactionScope unidade(db);
        TQuery gera;
        gera.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_serasa_pefin_item__gera_boleto_pefin(:item) AS titulo"));
        gera.ParamByName(QStringLiteral("item"))->SetAsLargeInt(item);
        gera.Open();
        const qint64 titulo = gera.FieldByName(QStringLiteral("titulo"))->AsLargeInt();
        gera.Close();
        LimpaClausulaIn(10);
        InsereClausulaIn(10, QVariant(titulo));
        TGeracaoBoleto g(db);
        g.IdSerasaPefinItem = item;
        g.Imprimir = 0;
        g.Origem = QStringLiteral("M");
        g.Operacao = QStringLiteral("N");
        g.OpcaoValor = 0;
        if (!dataBase.isNull())
            g.DataBase = dataBase.toDateTime();
        g.Regerar = true;
        g.Enviar = true;
        g.SomenteLinhaDigitavel = false;
        g.TelaTitulo = e.ImpressaoBoletoPelaTelaTituloReceber;
        const TResultadoGeracao r = g.GerarDaListaDeChaves();
        if (r.Interrompida)
            throw Exception(r.ErroNossoNumero);
        if (r.Titulos.isEmpty() || !r.Titulos.first().Gerado)
            throw Exception(r.Titulos.isEmpty() ? QStringLiteral("Não há boletos a serem impressos!") : r.Titulos.first().Erro);
        arquivo = r.Titulos.first().Arquivo;
        TQuery apaga;
        apaga.SQL.SetText(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :t"));
        apaga.ParamByName(QStringLiteral("t"))->SetAsLargeInt(titulo);
        apaga.ExecSQL();
        TQuery limpa;
        limpa.SQL.SetText(QStringLiteral(
            "UPDATE erp_fin.serasa_pefin_item SET sequencial_titulo_gerado = NULL WHERE id_serasa_pefin_item = :item"));
        limpa.ParamByName(QStringLiteral("item"))->SetAsLargeInt(item);
        limpa.ExecSQL();
        unidade.Commit();
    }
    e.AbreSerasa();
    ImprimeBoletosGerados({arquivo}, false);
}

}  // namespace erp::boleto
