// The header record's rules: the chain of checks before a header is saved, the work right after
// it (inside the saving transaction) and the check before a deletion. Every refusal shows its
// message and aborts: the header stays in edit with the user's values and nothing is written.
#include "U_Nota_Entrada_Novo.h"

#include "ConsultaItemEntrada.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "OrdemCompraAnimaisEditor.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include <QRegularExpression>

namespace {

[[noreturn]] void Recusa(const QString &texto, TMsgDlgType tipo = mtError)
{
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

QString SoDigitos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\D")));
}

using item_entrada::Valor;  // the first column of the first row, Null when none

}  // namespace

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(TDataSet *DataSet)
{
    auto f = [&](const char *nome) { return DataSet->FieldByName(QString::fromLatin1(nome)); };
    TF_Nota_Entrada_Detalhe_Novo *ed = F_Nota_Entrada_Detalhe_Novo;
    const bool inserindo = DataSet->State() == dsInsert;
    const bool modoCliente = ed && ed->ModoCliente;
    const bool aberta = !ed || ed->b_conferir_nota_Caption() == QLatin1String("&Fechar Nota");

    // 1. Written by the accounting API.
    if (!f("IMPORTACAO_BRUMALIS_API")->IsNull())
        Recusa(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                              "utilizar o cadastro de Manutenção Nota Entrada! "));
    // 2. The key's situation at the tax authority.
    const QString chave = SoDigitos(f("CHAVE_ACESSO_NFE")->AsString());
    if (ed) {
        const QString erro = ed->ErroChaveAcessoSefaz.trimmed();
        // A document the authority cancelled, denied or does not know is not an entry.
        if ((erro == QLatin1String("CANCELADA") || erro == QLatin1String("DENEGADA") || erro == QLatin1String("NÃO LOCALIZADA")) &&
            !chave.isEmpty())
            Recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso %1 pois ela se encontra com a "
                                  "situação %2, na SEFAZ! Por favor,verifique! ").arg(chave, ed->ErroChaveAcessoSefaz));
    }
    // 3. Series of a rural producer's NF-e.
    if (ed && ed->vNFE_Produtor_Rural == 1 && !f("SERIE")->AsString().trimmed().isEmpty()) {
        bool ok = false;
        const int serie = f("SERIE")->AsString().trimmed().toInt(&ok);
        if (!ok || serie < 920 || serie > 969)
            Recusa(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                                  "verifique configuração nos Parametros Comerciais, aba Faturamento!"));
    }
    // 4. The party.
    TField *parte = f(modoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");
    if (!NotaGeradaImportacao && (parte->IsNull() || parte->AsLargeInt() == 0))
        Recusa(QStringLiteral("Informe o %1 para prosseguir com o cadastro da Nota de Entrada")
                   .arg(modoCliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor")));
    // 5. The same invoice entered before, its species differing only in case.
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT count(*) FROM erp_mat.nota_entrada n WHERE n.codigo_empresa = :EMPRESA "
            "AND CASE WHEN :CLIENTE = 1 THEN n.codigo_cliente ELSE n.codigo_fornecedor END = :PARTE "
            "AND coalesce(n.nota_entrada, 0) = coalesce(:NOTA, 0) AND n.serie IS NOT DISTINCT FROM :SERIE "
            "AND n.origem IS NOT DISTINCT FROM :ORIGEM "
            "AND (:PROPRIEDADE::bigint IS NULL OR n.id_propriedade_rural = :PROPRIEDADE::bigint) "
            "AND upper(n.especie) = upper(:ESPECIE) AND n.sequencial_nota_entrada <> :CHAVE"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(f("CODIGO_EMPRESA")->Value());
        q.ParamByName(QStringLiteral("CLIENTE"))->SetAsInteger(modoCliente ? 1 : 0);
        q.ParamByName(QStringLiteral("PARTE"))->SetAsLargeInt(parte->AsLargeInt());
        q.ParamByName(QStringLiteral("NOTA"))->SetAsVariant(f("NOTA_ENTRADA")->Value());
        q.ParamByName(QStringLiteral("SERIE"))->SetAsString(f("SERIE")->AsString());
        q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(f("ORIGEM")->AsString());
        q.ParamByName(QStringLiteral("PROPRIEDADE"))->SetAsVariant(f("ID_PROPRIEDADE_RURAL")->Value());
        q.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(f("ESPECIE")->AsString());
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(f("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
        q.Open();
        if (q.Fields[0]->AsInteger() > 0 &&
            MessageDlg(QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                                      "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\rDeseja realmente gravar "
                                      "essa Nota Fiscal?"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            Abort();
    }
    // 6. Inactive entities.
    const struct {
        const char *codigo, *nome, *tabela, *chave, *mensagem;
    } entidades[] = {
        {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "erp_mat.fornecedor", "codigo_fornecedor",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "erp_fin.cliente", "codigo_cliente",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "erp_ven.transportadora", "sequencial_transportadora",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_FUNCIONARIO", "NOME", "erp_rh.funcionario", "codigo_funcionario",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const auto &e : entidades) {
        TField *codigo = f(e.codigo);
        if (codigo->IsNull() || codigo->AsLargeInt() == 0 || f(e.nome)->AsString().isEmpty())
            continue;
        const QVariant entidade = RetornaCampo(QString::fromLatin1(e.tabela), QStringLiteral("id_entidade"),
                                               QString::fromLatin1(e.chave), codigo->AsString());
        if (!entidade.isNull() && EntidadeAtiva(entidade.toLongLong()) == 0)
            Recusa(QString::fromUtf8(e.mensagem));
    }
    // 7. The document model of an open invoice.
    if (aberta && f("ID_MODELO_DOCUMENTO_EFD")->IsNull()) {
        if (ed)
            ed->FocaModelo();
        Recusa(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "));
    }
    // 8. The category.
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("SELECT * FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(f("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    auto c = [&](const char *nome) { return cat.FieldByName(QString::fromLatin1(nome))->AsInteger(); };
    const bool temCategoria = !cat.IsEmpty();
    if (temCategoria) {
        if (c("DEVOLUCAO") != 1) {
            TQuery forn;
            forn.SQL.SetText(QStringLiteral("SELECT forma_calculo_difal FROM erp_mat.fornecedor "
                                            "WHERE codigo_fornecedor = :F AND situacao = 'A'"));
            forn.ParamByName(QStringLiteral("F"))->SetAsVariant(f("CODIGO_FORNECEDOR")->Value());
            forn.Open();
            if (forn.IsEmpty()) {
                if (ed)
                    ed->FocaParte();
                Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"));
            }
            if (!forn.FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString().isEmpty())
                f("FORMA_CALCULO_DIFAL")->SetAsString(forn.FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString());
        }
        if (inserindo && c("ATIVA") == 0)
            Recusa(QStringLiteral("Categoria informada não está ativa!"));
    }
    // 9. The issuer's document and the company's, for the key check.
    QString documentoEmitente;
    if (!f("ID_PROPRIEDADE_RURAL")->IsNull()) {
        documentoEmitente = SoDigitos(Valor(QStringLiteral(
            "SELECT coalesce(nullif(pr.cnpj, ''), e.cpf_cnpj) FROM erp_pec.propriedade_rural pr "
            "LEFT JOIN erp_ven.entidade e ON e.id_entidade = pr.id_entidade WHERE pr.id_propriedade = :P"),
            {{QStringLiteral("P"), f("ID_PROPRIEDADE_RURAL")->Value()}}).toString());
    } else if (!f("CODIGO_FORNECEDOR")->IsNull() && f("CODIGO_FORNECEDOR")->AsLargeInt() != 0) {
        documentoEmitente = SoDigitos(f("CGC_FORNECEDOR")->AsString());
    } else {
        documentoEmitente = SoDigitos(f("CGC_CLIENTE")->AsString());
    }
    const QString documentoEmpresa = SoDigitos(Valor(QStringLiteral("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = :E"),
                                                     {{QStringLiteral("E"), EmpresaEscolhida()}}).toString());
    // 10. The access key of an electronic document, typed in the key field. An invoice the company
    // issues itself has no key to type: its key is the one its own NF-e gets when it is built,
    // kept by the update statement, so the field is closed to it with or without the editor.
    const bool eletronico = Valor(QStringLiteral("SELECT eletronico FROM erp_fis.modelo_documento_efd "
                                                 "WHERE id_modelo_documento_efd = :M"),
                                  {{QStringLiteral("M"), f("ID_MODELO_DOCUMENTO_EFD")->Value()}}).toInt() == 1;
    const bool chaveDigitada = f("IMPRIME_NOTA")->AsInteger() == 0 && (!ed || ed->ChaveHabilitada());
    if (eletronico && chaveDigitada) {
        if (chave.isEmpty())
            Recusa(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"), mtWarning);
        bool serieNumerica = false;
        const int serie = f("SERIE")->AsString().trimmed().toInt(&serieNumerica);
        if (!serieNumerica) {
            if (ed)
                ed->FocaSerie();
            Recusa(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                   mtWarning);
        }
        const QString uf = f("UF_CLIENTE_FORNECEDOR")->AsString();
        TQuery est;
        est.SQL.SetText(QStringLiteral("SELECT codigo_orgao_sefaz FROM erp_mat.estado WHERE uf = :UF"));
        est.ParamByName(QStringLiteral("UF"))->SetAsString(uf);
        est.Open();
        if (est.IsEmpty())
            Recusa(QStringLiteral("Estado (%1) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por "
                                  "Favor Verifique o Cadastro!").arg(uf),
                   mtWarning);
        const int orgao = est.Fields[0]->AsInteger();
        if (orgao == 0)
            Recusa(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado %1, Esse Código deve ser "
                                  "informado no Cadastro de estado!").arg(uf),
                   mtWarning);
        QString mensagem;
        try {
            mensagem = ValidaChaveAcesso(chave, orgao, documentoEmitente, f("DATA_EMISSAO")->AsDateTime(),
                                         f("CODIGO_MODELO_DOCUMENTO")->AsString().toInt(), serie,
                                         f("NOTA_ENTRADA")->AsInteger(), documentoEmpresa);
        } catch (const EConvertError &) {
            mensagem = QStringLiteral("Chave de Acesso Inválida!");
        }
        // A key that disagrees with the typed number, series or issuer is refused whether or not
        // the editor is showing: an unattended save would otherwise store it.
        if (!mensagem.isEmpty())
            Recusa(mensagem, mtWarning);
    } else {
        f("CHAVE_ACESSO_NFE")->Clear();
    }
    // 11. An invoice does not complement itself.
    if (!f("NOTA_COMPLEMENTO")->IsNull() && f("NOTA_COMPLEMENTO")->AsString() == f("NOTA_ENTRADA")->AsString() &&
        f("SERIE_COMPLEMENTO")->AsString() == f("SERIE")->AsString()) {
        Application->MessageBox(QStringLiteral("O N° da NF(%1/%2) não pode ser igual ao N° da NF Complementar(%3/%4)")
                                    .arg(f("NOTA_ENTRADA")->AsString(), f("SERIE")->AsString(),
                                         f("NOTA_COMPLEMENTO")->AsString(), f("SERIE_COMPLEMENTO")->AsString()),
                                QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // 12. Purchase orders issued after the invoice.
    if (temCategoria && c("VALIDAR_EMISSAO_ORDEM_COMPRA") == 1 && !f("DATA_EMISSAO")->IsNull() &&
        !Valor(QStringLiteral("SELECT 1 FROM erp_mat.v_ordem_compra_entregue WHERE sequencial_nota_entrada = :N "
                              "AND data_emissao::date > :EMISSAO::date LIMIT 1"),
               {{QStringLiteral("N"), f("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                {QStringLiteral("EMISSAO"), DateTimeToQDate(f("DATA_EMISSAO")->AsDateTime())}}).isNull())
        Recusa(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    // 13. A return the company issues itself is numbered as its own.
    if (inserindo && temCategoria && c("DEVOLUCAO") == 1)
        f("ORIGEM")->SetAsString(c("IMPRIME_NOTA_DEVOLUCAO") == 1 ? QStringLiteral("D") : QStringLiteral("M"));
    // 14. Product reception: in the entry flow the goods are received before their invoice.
    if (temCategoria && vFluxoEntrada == QLatin1String("EN") && c("DEVOLUCAO") != 1) {
        TRetornoNFOrigem ref;
        ref.codigo_empresa = f("CODIGO_EMPRESA")->AsLargeInt();
        ref.sequencial_nota_entrada = f("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
        ref.cod_cli_for = f("CODIGO_FORNECEDOR")->AsLargeInt();
        ref.Nota_Entrada = f("NOTA_ENTRADA")->AsLargeInt();
        ref.Serie = f("SERIE")->AsString();
        ref.Nota_Complemento = f("NOTA_COMPLEMENTO")->AsLargeInt();
        ref.Serie_Complemento = f("SERIE_COMPLEMENTO")->AsString();
        if (c("NOTA_COMPLEMENTO") == 1)
            ref = BuscaNFOrigem(ref);
        const bool recebida = !Valor(QStringLiteral(
            "SELECT 1 FROM erp_ven.recepcao_produto r JOIN erp_mat.fornecedor fo ON fo.id_entidade = r.id_entidade "
            "WHERE r.numero_nota_entrada = :NOTA AND r.serie = :SERIE AND fo.codigo_fornecedor = :F LIMIT 1"),
            {{QStringLiteral("NOTA"), ref.Nota_Entrada}, {QStringLiteral("SERIE"), ref.Serie},
             {QStringLiteral("F"), ref.cod_cli_for}}).isNull();
        // The goods of a stock category must have been received; the message says so when they
        // were not (a reception that exists is chosen below).
        if (cat.FieldByName(QStringLiteral("ATUALIZA_ESTOQUE_ENTRADA"))->AsString() == QLatin1String("S")) {
            if (!recebida && c("SOLICITA_NUMERO_RECEPCAO") == 1 && f("ID_RECEPCAO_PRODUTO")->IsNull())
                Recusa(QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria."));
        } else if (recebida) {
            Recusa(QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para "
                                  "esta nota.\rNão é possível gravar a nota."));
        }
    }
    if (temCategoria && c("SOLICITA_NUMERO_RECEPCAO") == 1 && f("ID_RECEPCAO_PRODUTO")->IsNull())
        Recusa(QStringLiteral("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
                              "nota.\rInforme uma Recepção!"));
    // 15. The ledger account of the unified chart and its cost object.
    const bool planoUnificado = ed ? ed->plano_contas_unificado == 1
                                   : RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    if (planoUnificado && !f("CODIGO_EMPENHO")->IsNull()) {
        TQuery conta;
        conta.SQL.SetText(QStringLiteral(
            "SELECT c.codigo_conta_contabil, coalesce(c.possui_centro_custo, 0) AS possui_centro_custo,\n"
            "       (SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo o\n"
            "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) AS possui_objeto_custo\n"
            "  FROM erp_fis.conta_contabil c WHERE c.conta = :EMPENHO\n"
            " ORDER BY (c.codigo_empresa = :EMPRESA) DESC, c.codigo_conta_contabil LIMIT 1"));
        conta.ParamByName(QStringLiteral("EMPENHO"))->SetAsVariant(f("CODIGO_EMPENHO")->Value());
        conta.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(f("CODIGO_EMPRESA")->Value());
        conta.Open();
        if (!conta.IsEmpty()) {
            if (conta.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() >= 1 &&
                Valor(QStringLiteral("SELECT 1 FROM erp_ger.objeto_custo o JOIN erp_fis.conta_contabil_objeto_custo l "
                                     "ON l.codigo_objeto_custo = o.codigo_objeto_custo WHERE o.codigo_objeto_custo = :O "
                                     "AND o.ativo = 1 AND l.codigo_conta_contabil = :C"),
                      {{QStringLiteral("O"), f("CODIGO_OBJETO_CUSTO")->Value()},
                       {QStringLiteral("C"), conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()}})
                    .isNull())
                Recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
            if (conta.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0 && !f("CODIGO_OBJETO_CUSTO")->IsNull())
                f("CODIGO_OBJETO_CUSTO")->Clear();
        }
        if (Valor(QStringLiteral(
                "SELECT 1 FROM erp_ger.empenho e JOIN erp_fis.conta_contabil c ON c.conta = e.codigo_empenho "
                "WHERE e.codigo_empenho = :EMPENHO AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1 "
                "AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN (SELECT codigo_empresa_filial FROM erp_fis.filial "
                "                                                        WHERE codigo_empresa = :EMPRESA)) "
                "AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0 LIMIT 1"),
                  {{QStringLiteral("EMPENHO"), f("CODIGO_EMPENHO")->Value()}, {QStringLiteral("EMPRESA"), f("CODIGO_EMPRESA")->Value()}})
                .isNull())
            Recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                  "necessário configurá-la no cadastro de Plano de Contas! "));
    }
    // 16. A complementary return closed without its origin invoice.
    if (temCategoria && c("NOTA_COMPLEMENTO") == 1 && c("DEVOLUCAO") == 1 && f("SITUACAO")->AsString() == QLatin1String("F") &&
        f("SITUACAO")->OldValue().toString() != QLatin1String("F")) {
        const QVariant origem = Valor(QStringLiteral(
            "SELECT 1 FROM erp_mat.nota_entrada WHERE nota_entrada = :NOTA AND serie = :SERIE "
            "AND coalesce(codigo_cliente, codigo_fornecedor) = :PARTE LIMIT 1"),
            {{QStringLiteral("NOTA"), f("NOTA_COMPLEMENTO")->Value()},
             {QStringLiteral("SERIE"), f("SERIE_COMPLEMENTO")->AsString()},
             {QStringLiteral("PARTE"), f("CODIGO_CLIENTE")->Value()}});
        if (origem.isNull()) {
            Application->MessageBox(
                QStringLiteral("A categoria Informada (%1) é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \r\n"
                               "A NF informada (%2-%3) não existe.")
                    .arg(f("NOME_CATEGORIA")->AsString(), f("NOTA_COMPLEMENTO")->AsString(), f("SERIE_COMPLEMENTO")->AsString()),
                QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
            Abort();
        }
    }
    // 17. The numbering of a self-issued return in production cannot race another issue.
    if (inserindo && f("ORIGEM")->AsString() == QLatin1String("D") && utiliza_nfe == 1 && tipo_ambiente == 1) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("LOCK TABLE erp_mat.nota_saida, erp_mat.nota_entrada IN EXCLUSIVE MODE"));
        q.ExecSQL();
    }
    // 18. The invoice's own electronic document was cancelled.
    if (!f("ID_NOTA_FISCAL")->IsNull()) {
        const QVariant s = Valor(QStringLiteral("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :N"),
                                 {{QStringLiteral("N"), f("ID_NOTA_FISCAL")->Value()}});
        if (s.toString() == QLatin1String("C"))
            f("SITUACAO")->SetAsString(QStringLiteral("C"));
    }
    // 19. An invoice the company issues itself takes the next NF-e number.
    if (inserindo && temCategoria && c("IMPRIME_NOTA_DEVOLUCAO") == 1) {
        const QString tipo = c("DEVOLUCAO") == 1 ? QStringLiteral("DS")
                             : (ed && ed->vNFE_Produtor_Rural == 1) ? QStringLiteral("NEP")
                                                                     : QStringLiteral("NE");
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT erp_mat.gerar_numero_nfe(:E, :T) AS numero_nota"));
        q.ParamByName(QStringLiteral("E"))->SetAsVariant(f("CODIGO_EMPRESA")->Value());
        q.ParamByName(QStringLiteral("T"))->SetAsString(tipo);
        q.Open();
        f("NOTA_ENTRADA")->SetAsLargeInt(q.Fields[0]->AsLargeInt());
    }
    // 20. Purchase orders of animals.
    if (temCategoria && c("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1 && (!ed || ed->valida_ordem_compra_animais) &&
        !notaentrada::PossuiOrdemCompraAnimais(f("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()))
        Recusa(QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
    // 21. A negative total.
    if (f("VALOR_TOTAL")->AsCurrency() < Currency())
        Recusa(QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos "
                              "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor "
                              "Negativo!"),
               mtWarning);
    // 22. The stamp (timbrado) of a supplier of a company outside Brazil.
    if (Q_ConfigErp.Active() && Q_ConfigErp.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860 &&
        !f("NUMERO_TIMBRADO")->AsString().trimmed().isEmpty()) {
        TQuery t;
        t.SQL.SetText(QStringLiteral(
            "SELECT id_controle_timbrado, data_validade FROM erp_fis.controle_timbrado\n"
            " WHERE numero_timbrado = :T\n"
            "   AND (codigo_fornecedor = :F OR codigo_fornecedor IN (\n"
            "        SELECT fo.codigo_fornecedor FROM erp_mat.fornecedor fo JOIN erp_fin.cliente cl ON cl.id_entidade = fo.id_entidade\n"
            "         WHERE cl.codigo_cliente = :C))\n"
            " ORDER BY data_validade NULLS LAST, id_controle_timbrado LIMIT 1"));
        t.ParamByName(QStringLiteral("T"))->SetAsString(f("NUMERO_TIMBRADO")->AsString().trimmed());
        t.ParamByName(QStringLiteral("F"))->SetAsVariant(f("CODIGO_FORNECEDOR")->Value());
        t.ParamByName(QStringLiteral("C"))->SetAsVariant(f("CODIGO_CLIENTE")->Value());
        t.Open();
        if (t.IsEmpty())
            Recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
        f("ID_CONTROLE_TIMBRADO")->SetAsVariant(t.Fields[0]->Value());
        f("DATA_VALIDADE")->SetAsVariant(t.Fields[1]->Value());
    }
    // 23. An expense contract's instalment due before the entry.
    if (temCategoria && c("CONTRATO_DESPESA") == 1 && !f("ID_CONTRATO")->IsNull() &&
        (f("VENCIMENTO_PARCELA")->IsNull() || f("VENCIMENTO_PARCELA")->AsDateTime() < f("DATA_ENTRADA")->AsDateTime()))
        Recusa(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                              "título do contrato!"));
    // 24. The category allowed for the user.
    if (temCategoria &&
        (c("ATIVA") != 1 ||
         (c("UTILIZA_PERMISSAO_USUARIO") == 1 &&
          Valor(QStringLiteral("SELECT 1 FROM erp_mat.categoria_entrada_usuario WHERE sequencial_categoria_entrada = :C "
                               "AND usuario = upper(session_user)"),
                {{QStringLiteral("C"), f("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}}).isNull())))
        Recusa(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    // 25. The dates of an open invoice against its physical reception.
    if (aberta && temCategoria && c("POSSUI_RECEPCAO_FISICA") == 1) {
        TQuery r;
        r.SQL.SetText(QStringLiteral(
            "SELECT r.id_recepcao_produto, r.data_recepcao::date AS data_recepcao FROM erp_ven.recepcao_produto r\n"
            "  JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade\n"
            "  JOIN erp_mat.fornecedor fo ON fo.id_entidade = e.id_entidade\n"
            " WHERE r.numero_nota_entrada = :NOTA AND r.serie = :SERIE AND r.codigo_empresa = :EMPRESA\n"
            "   AND coalesce(r.tipo_documento, 'N') = 'N' AND fo.codigo_fornecedor = :F\n"
            " ORDER BY r.id_recepcao_produto LIMIT 1"));
        r.ParamByName(QStringLiteral("NOTA"))->SetAsVariant(f("NOTA_ENTRADA")->Value());
        r.ParamByName(QStringLiteral("SERIE"))->SetAsString(f("SERIE")->AsString());
        r.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(f("CODIGO_EMPRESA")->Value());
        r.ParamByName(QStringLiteral("F"))->SetAsVariant(f("CODIGO_FORNECEDOR")->Value());
        r.Open();
        if (!r.IsEmpty() && !r.Fields[1]->IsNull()) {
            const QDate recepcao = DateTimeToQDate(r.Fields[1]->AsDateTime());
            const QDate entrada = f("DATA_ENTRADA")->IsNull() ? QDate() : DateTimeToQDate(f("DATA_ENTRADA")->AsDateTime());
            const QDate emissao = f("DATA_EMISSAO")->IsNull() ? QDate() : DateTimeToQDate(f("DATA_EMISSAO")->AsDateTime());
            const QString id = r.Fields[0]->AsString(), dia = recepcao.toString(QStringLiteral("dd/MM/yyyy"));
            if (entrada != recepcao) {
                if (emissao.isValid() && emissao > recepcao)
                    Recusa(QStringLiteral("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota "
                                          "está maior que a Data da Recepção Física das mercadorias! Recepção Física no. %1 feita "
                                          "na data: %2! Verifique!").arg(id, dia),
                           mtWarning);
                if (MessageDlg(QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
                                              "mercadorias! Recepção Física no. %1 feita na data: %2! Deseja atualizar a Data "
                                              "Entrada da Nota? (S/N)").arg(id, dia),
                               mtConfirmation, {mbYes, mbNo}) != mrYes)
                    Abort();
                f("DATA_ENTRADA")->SetAsDateTime(r.Fields[1]->AsDateTime());
            }
        }
    }
    // 25. Freight documents name the cities of the carriage.
    const QString modelo = f("CODIGO_MODELO_DOCUMENTO")->AsString();
    if (aberta && (modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67")) &&
        (inserindo || f("SITUACAO")->OldValue().toString() != QLatin1String("F"))) {
        if (f("ORIGEM_FRETE")->IsNull())
            Recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                  "Origem. Por favor, verifique!"));
        if (f("DESTINO_FRETE")->IsNull())
            Recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                  "Destino. Por favor, verifique!"));
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(TDataSet *DataSet)
{
    auto f = [&](const char *nome) { return DataSet->FieldByName(QString::fromLatin1(nome)); };
    if (F_Nota_Entrada_Detalhe_Novo)
        F_Nota_Entrada_Detalhe_Novo->TravaCategoriaEmpresa(!f("SEQUENCIAL_CATEGORIA_ENTRADA")->IsNull(),
                                                           !f("CODIGO_EMPRESA")->IsNull());
    if (f("DESCRICAO_SITUACAO")->AsString() == QLatin1String("FECHADA") && f("IMPRIME_NOTA")->AsInteger() == 0 &&
        !f("ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("UPDATE erp_ven.boletim_ocorrencia_dev SET situacao = 'I' "
                                     "WHERE id_boletim_ocorrencia_dev = :B"));
        q.ParamByName(QStringLiteral("B"))->SetAsVariant(f("ID_BOLETIM_OCORRENCIA_DEV")->Value());
        q.ExecSQL();
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(TDataSet *DataSet)
{
    const QVariant ordem = Valor(QStringLiteral("SELECT 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N LIMIT 1"),
                                 {{QStringLiteral("N"), DataSet->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value()}});
    if (!ordem.isNull())
        Recusa(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES "
                              "DE EXCLUIR A NOTA"));
}
