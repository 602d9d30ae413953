#include "U_NotificacaoBoleto.h"

#include "Forms.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Notify.h"

#include <QFileInfo>

namespace erp::boleto {

namespace {

QString campo(TQuery &q, const char *nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); }

}  // namespace

TResultadoNotificacao GerarNotificacaoEnvioBoleto(qint64 titulo, const QString &caminho, bool enviar, bool telaTitulo)
{
    TResultadoNotificacao r;
    if (!enviar)
        return r;
    TQuery chave;
    chave.SQL.Add(QStringLiteral("SELECT 1 FROM erp_fin.titulo_receber t JOIN erp_fin.parametros p "
                                 "ON p.codigo_empresa = t.codigo_empresa WHERE t.sequencial_titulo_receber = :t "
                                 "AND p.enviar_email_boleto = 1"));
    chave.ParamByName(QStringLiteral("t"))->SetAsFloat(double(titulo));
    chave.Open();
    if (chave.Eof())
        return r;

    TQuery dados;
    dados.SQL.AddStrings(QStringList{
        QStringLiteral("SELECT p.enviar_email_boleto, p.id_auto_texto, atxt.assunto, atxt.mensagem, pn.remetente_default,"),
        QStringLiteral("       cl.id_entidade, cl.razao_social, cl.cgc AS cliente_cnpj, pn.id_processo_notificacao,"),
        QStringLiteral("       tr.codigo_empresa, tr.sequencial_titulo_receber, e.cnpj AS empresa_cnpj,"),
        QStringLiteral("       e.razao_social AS empresa_razao_social, e.endereco AS empresa_endereco, e.cep AS empresa_cep,"),
        QStringLiteral("       e.uf AS empresa_uf, e.cidade AS empresa_cidade, tr.data_vencimento,"),
        QStringLiteral("       (SELECT min(ns.numero_nota) FROM erp_fin.relacionamento_titulo_receber rel"),
        QStringLiteral("          JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = rel.sequencial_nota_saida"),
        QStringLiteral("         WHERE rel.sequencial_titulo_receber = tr.sequencial_titulo_receber) AS nota_saida"),
        QStringLiteral("  FROM erp_fin.titulo_receber tr"),
        QStringLiteral("  JOIN erp_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente"),
        QStringLiteral("  JOIN erp_fin.parametros p ON p.codigo_empresa = tr.codigo_empresa AND p.enviar_email_boleto = 1"),
        QStringLiteral("  JOIN erp_fis.empresa e ON e.codigo_empresa = tr.codigo_empresa"),
        QStringLiteral("  LEFT JOIN erp.auto_texto atxt ON atxt.id_auto_texto = p.id_auto_texto"),
        QStringLiteral("  LEFT JOIN erp.processo_notificacao pn ON pn.id_processo_notificacao = atxt.id_processo_notificacao"),
        QStringLiteral(" WHERE tr.sequencial_titulo_receber = :sequencial_titulo_receber")});
    dados.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(double(titulo));
    dados.Open();
    if (dados.Eof()) {
        const QString texto = QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        if (telaTitulo)
            throw Exception(texto);
        r.Aviso = texto;
        return r;
    }

    TQuery emails;
    emails.SQL.Add(QStringLiteral("SELECT email FROM erp_ven.entidade_email WHERE id_entidade = :id_entidade "
                                  "AND tipo_mail = 'FI' ORDER BY id_entidade_email"));
    emails.ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(dados.FieldByName(QStringLiteral("id_entidade"))->AsFloat());
    emails.Open();
    QStringList destinatarios;
    for (emails.First(); !emails.Eof(); emails.Next())
        destinatarios << campo(emails, "email");
    const QString remetente = campo(dados, "remetente_default");
    if (destinatarios.isEmpty() || remetente.trimmed().isEmpty()) {
        // The warning names the title's authorised NF-e (number and series), as the clerk finds
        // it on the console; a title of no authorised NF-e is named by its key.
        TQuery nfe;
        nfe.SQL.Add(QStringLiteral(
            "SELECT nf.numero_documento, nf.serie FROM erp_fin.relacionamento_titulo_receber rel"
            "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = rel.sequencial_nota_saida AND ns.situacao = 'I'"
            "  JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal AND nf.situacao = 'A'"
            " WHERE rel.sequencial_titulo_receber = :t ORDER BY nf.numero_documento LIMIT 1"));
        nfe.ParamByName(QStringLiteral("t"))->SetAsFloat(double(titulo));
        nfe.Open();
        const QString documento = nfe.Eof()
            ? QStringLiteral("o título %1").arg(titulo)
            : QStringLiteral("a NFe %1 série %2").arg(campo(nfe, "numero_documento"), campo(nfe, "serie"));
        QStringList faltas;
        if (remetente.trimmed().isEmpty())
            faltas << QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para ") + documento;
        if (destinatarios.isEmpty())
            faltas << QStringLiteral("É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para ")
                          + documento;
        r.Aviso = faltas.join(QLatin1Char('\n'));
        return r;
    }

    auto *notify = CreateForm<TF_Notify>(nullptr);
    auto *n = new TNotificacoes;
    n->chave = titulo;
    n->tabela = QStringLiteral("ERP_FIN.TITULO_RECEBER");
    n->remetente = remetente;
    n->destinatario = destinatarios.join(QLatin1Char(';'));
    n->assunto = campo(dados, "assunto");
    n->mensagem = campo(dados, "mensagem");
    n->nome = campo(dados, "razao_social");
    n->codigoEmpresa = dados.FieldByName(QStringLiteral("codigo_empresa"))->AsFloat();
    n->idProcesso = dados.FieldByName(QStringLiteral("id_processo_notificacao"))->AsFloat();
    TEntidade entidade;
    entidade.idEntidade = dados.FieldByName(QStringLiteral("id_entidade"))->AsFloat();
    const char *tags[][2] = {{"<EMPRESA_CNPJ>", "empresa_cnpj"}, {"<EMPRESA_RAZAO_SOCIAL>", "empresa_razao_social"},
                             {"<EMPRESA_ENDERECO>", "empresa_endereco"}, {"<EMPRESA_CEP>", "empresa_cep"},
                             {"<EMPRESA_UF>", "empresa_uf"}, {"<EMPRESA_CIDADE>", "empresa_cidade"},
                             {"<CLIENTE_CNPJ>", "cliente_cnpj"}, {"<CLIENTE_RAZAO_SOCIAL>", "razao_social"}};
    for (const auto &t : tags)
        entidade.adicionarTag(QString::fromLatin1(t[0]), campo(dados, t[1]));
    for (const char *vazio : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        entidade.adicionarTag(QString::fromLatin1(vazio), QString());
    entidade.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"), campo(dados, "data_vencimento"));
    entidade.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), campo(dados, "nota_saida"));
    n->UsaEntidade(&entidade);
    TAnexo *anexo = nullptr;
    if (!caminho.isEmpty() && QFileInfo::exists(caminho)) {
        anexo = new TAnexo;
        anexo->nomeArquivo = QFileInfo(caminho).fileName();
        anexo->caminhoArquivo = caminho;
        anexo->tamanhoArquivo = notify->getTamanhoArquivoFormatado(caminho);
        n->ListaAnexos.OwnsObjects = true;
        n->ListaAnexos.AddObject(anexo->nomeArquivo.toString(), anexo);
        entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), anexo->nomeArquivo);
    }
    TListaObjetos<TNotificacoes> lista(true);
    lista.AddObject(QString::number(titulo), n);
    try {
        r.Resultado = notify->notificar(&lista);
    } catch (...) {
        notify->Free();
        throw;
    }
    notify->Free();
    r.Enfileirada = r.Resultado;
    return r;
}

}  // namespace erp::boleto
