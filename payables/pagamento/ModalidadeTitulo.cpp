#include "ModalidadeTitulo.h"

#include "CheckCGC.h"
#include "CheckCPF.h"
#include "Exceptions.h"
#include "U_ERP_Consultas.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "Rotinas.h"
#include "TelaModalidade.h"

#include <cmath>

namespace pagamento {

namespace {

TDatabase *Base()
{
    return TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
}

QVariant Valor(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return QVariant();
    return v;
}

// Columns of the supplier register and of the row that hold the supplier's bank account.
const QList<QPair<QString, QString>> &BancoFornecedor()
{
    static const QList<QPair<QString, QString>> pares = {
        {"CODIGO_BANCO", "CODIGO_BANCO_FORNECEDOR"},
        {"CODIGO_AGENCIA", "CODIGO_AGENCIA_FORNECEDOR"},
        {"DIGITO_AGENCIA", "DIGITO_AGENCIA_FORNECEDOR"},
        {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE"},
        {"DIGITO_CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"},
        {"TIPO_CHAVE", "TIPO_CHAVE"},
        {"CHAVE_PIX", "CHAVE_PIX"},
    };
    return pares;
}

} // namespace

const QStringList &ColunasModalidade()
{
    static const QStringList colunas = {
        "CODIGO_BANCO", "MODALIDADE_PAGAMENTO", "FINALIDADE_DOC", "TIPO_DOCUMENTO", "COMP_TIPO_SERVICO",
        "CODIGO_COMPENSACAO", "TIPO_CONTA", "CODIGO_BANCO_FORNECEDOR", "CODIGO_ISPB", "CODIGO_AGENCIA_FORNECEDOR",
        "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "CODIGO_BARRA", "LINHA_DIGITAVEL",
        "CAMPO_LIVRE", "CARTEIRA", "NOSSO_NUMERO", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "MOEDA",
        "VALOR_DOCUMENTO", "DATA_VENCIMENTO_BOLETO", "CODIGO_RASTREAMENTO", "RAZAO_SOCIAL_SACADOR",
        "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
        "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "EXERCICIO", "VALOR_RECEITA_BRUTA_ACUMULADA",
        "VALOR_OUTRAS_ENTIDADES", "PAGAMENTO_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL",
        "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "INFORMACAO_PIX", "VALOR", "ID_TIPO_CODBAR", "DATA_PAGAMENTO_BOLETO",
        "DESCRICAO_MODALIDADE", "TIPO_PESSOA_FAVORECIDO", "RAZAO_SOCIAL_FAVORECIDO", "CODIGO_PARAMETRO_PAG_INSS",
        "ID_PARAMETRO_PAGAMENTO_INSS", "NUMERO_PARCELA_NOTIFICACAO", "CODIGO_FILIAL", "BANCO_CREDITO",
        "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "RENAVAM", "NOVO_RENAVAM", "ID_FGTS", "INSCRICAO_ESTADUAL",
        "CODIGO_DIVIDA_ATIVA", "VALOR_HONORARIO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO", "CNPJ_CPF_FAVORECIDO",
        "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "INSTRUCAO", "HORA_CONSULTA_SALDO",
        "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO"};
    return colunas;
}

void RegistroModalidade::define(const QString &coluna, const QVariant &valor)
{
    const QString c = coluna.trimmed().toUpper();
    if (!ColunasModalidade().contains(c))
        throw EConvertError(QStringLiteral("Campo desconhecido da modalidade de pagamento: %1").arg(coluna));
    m_valores.insert(c, Valor(valor));
}

void RegistroModalidade::defineVarios(const QHash<QString, QVariant> &valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        define(it.key(), it.value());
}

TotaisModalidade TotaisDaModalidade(qint64 sequencialTitulo)
{
    TotaisModalidade t;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(m.valor), 0), "
        "coalesce(sum(m.valor) FILTER (WHERE EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico i "
        "  WHERE i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade AND i.retorno = 'O')), 0), "
        "coalesce(sum(m.valor) FILTER (WHERE EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico i "
        "  WHERE i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade AND i.retorno = 'R')), 0), "
        "coalesce(sum(m.valor) FILTER (WHERE EXISTS (SELECT 1 FROM erp_fin.pagamento_titulo p "
        "  WHERE p.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade)), 0) "
        "FROM erp_fin.titulo_pagar_modalidade m WHERE m.sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsVariant(sequencialTitulo);
    q.Open();
    if (!q.IsEmpty()) {
        t.lancado = q.Fields[0]->AsVariant().toDouble();
        t.liquidado = q.Fields[1]->AsVariant().toDouble();
        t.rejeitado = q.Fields[2]->AsVariant().toDouble();
        t.baixada = q.Fields[3]->AsVariant().toDouble();
    }
    return t;
}

RegistroModalidade NovaModalidade(qint64 sequencialTitulo, int bancoPagador)
{
    RegistroModalidade r;
    r.sequencialTitulo = sequencialTitulo;
    r.define("CODIGO_BANCO", bancoPagador);
    r.define("CODIGO_INDICE", QStringLiteral("1"));
    r.define("TIPO_CONTRIBUINTE", QStringLiteral("2"));
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT f.codigo_banco, f.codigo_agencia, f.digito_agencia, f.conta_corrente_fornecedor, "
                                 "f.digito_conta_corrente, f.tipo_chave, f.chave_pix, "
                                 "erp_fin.pkg_titulo_pagar__valor_atualizado(t.sequencial_titulo_pagar, localtimestamp(0)), "
                                 "f.tipo_conta "
                                 "FROM erp_fin.titulo_pagar t JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
                                 "WHERE t.sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsVariant(sequencialTitulo);
    q.Open();
    if (!q.IsEmpty()) {
        for (int i = 0; i < BancoFornecedor().size(); ++i)
            r.define(BancoFornecedor().at(i).second, q.Fields[i]->AsVariant());
        const double proposto = q.Fields[7]->AsVariant().toDouble() - TotaisDaModalidade(sequencialTitulo).emAberto();
        r.define("VALOR", std::round(proposto * 100) / 100);
        r.define("TIPO_CONTA", q.Fields[8]->AsString().trimmed() == QLatin1String("2") ? QStringLiteral("2")
                                                                                        : QStringLiteral("1"));
    }
    return r;
}

namespace {
RegistroModalidade LeModalidade(const QString &condicao, const QList<std::pair<const char *, QVariant>> &parametros)
{
    RegistroModalidade r;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_titulo_pagar_modalidade, sequencial_titulo_pagar, %1 "
                                 "FROM erp_fin.titulo_pagar_modalidade WHERE %2 "
                                 "ORDER BY id_titulo_pagar_modalidade DESC LIMIT 1")
                      .arg(ColunasModalidade().join(QStringLiteral(", ")).toLower(), condicao));
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome))->SetAsVariant(valor);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.id = q.Fields[0]->AsVariant().toLongLong();
    r.sequencialTitulo = q.Fields[1]->AsVariant().toLongLong();
    for (int i = 0; i < ColunasModalidade().size(); ++i)
        r.define(ColunasModalidade().at(i), q.Fields[i + 2]->AsVariant());
    return r;
}
}  // namespace

RegistroModalidade CarregaModalidade(qint64 sequencialTitulo, int bancoPagador)
{
    RegistroModalidade r = LeModalidade(QStringLiteral("sequencial_titulo_pagar = :T AND codigo_banco = :B"),
                                        {{"T", sequencialTitulo}, {"B", bancoPagador}});
    r.sequencialTitulo = sequencialTitulo;
    return r;
}

RegistroModalidade CarregaModalidadePorChave(qint64 idModalidade)
{
    return LeModalidade(QStringLiteral("id_titulo_pagar_modalidade = :ID"), {{"ID", idModalidade}});
}

bool ModalidadeRejeitada(qint64 idModalidade)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT count(*) FROM erp_fin.item_pagamento_eletronico "
                                 "WHERE id_titulo_pagar_modalidade = :ID AND retorno = 'R'"));
    q.ParamByName("ID")->SetAsVariant(idModalidade);
    q.Open();
    return q.Fields[0]->AsVariant().toLongLong() > 0;
}

void GravaModalidade(RegistroModalidade &registro)
{
    TDatabase *db = Base();
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        const QStringList &colunas = ColunasModalidade();
        TQuery q;
        qint64 id = registro.id;
        if (id == 0) {
            TQuery s;
            s.SQL.SetText(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_pagar_modalidade')"));
            s.Open();
            id = s.Fields[0]->AsVariant().toLongLong();
            QStringList marcadores;
            for (const QString &c : colunas)
                marcadores << QLatin1Char(':') + c;
            q.SQL.SetText(QStringLiteral("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
                                         "sequencial_titulo_pagar, %1) VALUES (:ID, :TITULO, %2)")
                              .arg(colunas.join(QStringLiteral(", ")).toLower(), marcadores.join(QStringLiteral(", "))));
        } else {
            QStringList atribuicoes;
            for (const QString &c : colunas)
                atribuicoes << c.toLower() + QStringLiteral(" = :") + c;
            q.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_pagar_modalidade SET %1 "
                                         "WHERE id_titulo_pagar_modalidade = :ID AND sequencial_titulo_pagar = :TITULO")
                              .arg(atribuicoes.join(QStringLiteral(", "))));
        }
        q.ParamByName("ID")->SetAsVariant(id);
        q.ParamByName("TITULO")->SetAsVariant(registro.sequencialTitulo);
        for (const QString &c : colunas)
            q.ParamByName(c)->SetAsVariant(registro.valor(c));
        q.ExecSQL();
        if (propria)
            db->Commit();
        registro.id = id;
    } catch (...) {
        if (propria)
            db->Rollback();
        throw;
    }
}

namespace {

double Centavos(double v)
{
    return std::nearbyint(v * 100.0) / 100.0;   // ties to even, as the editor rounds
}

QString VerificaPix(RegistroModalidade &r)
{
    const QString tipo = r.valor("TIPO_CHAVE").toString().trimmed();
    const QString chave = r.valor("CHAVE_PIX").toString().trimmed();
    if (!tipo.isEmpty() && chave.isEmpty())
        return QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix.");
    if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (tipo == QLatin1String("03") && chave.size() != 11 && chave.size() != 14)
        return QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    return {};
}

void NormalizaTipoConta(RegistroModalidade &r)
{
    const QString t = r.valor("TIPO_CONTA").toString().trimmed();
    if (t == QLatin1String("1") || t == QLatin1String("2"))
        r.define("TIPO_CONTA", QLatin1Char('0') + t);
}

bool Vazio(const RegistroModalidade &r, const char *coluna)
{
    return r.valor(QLatin1String(coluna)).toString().trimmed().isEmpty();
}

} // namespace

ContextoModalidade ContextoDaModalidade(const RegistroModalidade &registro)
{
    ContextoModalidade c;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.valor, erp_fin.pkg_titulo_pagar__valor_aberto(t.sequencial_titulo_pagar, localtimestamp(0)), "
        "erp_fin.pkg_titulo_pagar__valor_atualizado(t.sequencial_titulo_pagar, localtimestamp(0)), "
        "erp_fin.valor_liquido_titulo_pagar(t, current_date), "
        "(SELECT coalesce(sum(m.valor), 0) FROM erp_fin.titulo_pagar_modalidade m "
        "  WHERE m.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND m.id_titulo_pagar_modalidade <> :ID "
        "    AND NOT EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico i "
        "                    WHERE i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade AND i.retorno = 'R') "
        "    AND NOT EXISTS (SELECT 1 FROM erp_fin.pagamento_titulo p "
        "                    WHERE p.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade)), "
        "(SELECT leiaute_pagfor FROM erp_fin.banco b WHERE b.codigo_banco = :BANCO) "
        "FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :T"));
    q.ParamByName("ID")->SetAsVariant(registro.id);
    q.ParamByName("BANCO")->SetAsVariant(registro.valor("CODIGO_BANCO").toInt());
    q.ParamByName("T")->SetAsVariant(registro.sequencialTitulo);
    q.Open();
    if (q.IsEmpty())
        return c;
    c.valor = q.Fields[0]->AsVariant().toDouble();
    c.valorAberto = q.Fields[1]->AsVariant().toDouble();
    c.valorAtualizado = q.Fields[2]->AsVariant().toDouble();
    c.valorLiquido = q.Fields[3]->AsVariant().toDouble();
    c.totalOutrasModalidades = q.Fields[4]->AsVariant().toDouble();
    c.leiautePagfor = q.Fields[5]->AsVariant().toString().trimmed();
    const QVariant validar = RetornaConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    c.validarCnpjCpf = !validar.isNull() && validar.toInt() == 1;
    return c;
}

QString TipoPessoaDoDocumento(const QVariant &documento, const QString &semDocumento)
{
    int digitos = 0;
    for (QChar ch : documento.toString())
        digitos += ch.isDigit() ? 1 : 0;
    if (digitos == 14)
        return QStringLiteral("J");
    if (digitos == 11)
        return QStringLiteral("F");
    return semDocumento;
}

QString ValidaFavorecido(const RegistroModalidade &r, bool validarCnpjCpf)
{
    if (!validarCnpjCpf)
        return {};
    const QString nome = r.valor("RAZAO_SOCIAL_FAVORECIDO").toString().trimmed();
    const QString documento = r.valor("CNPJ_CPF_FAVORECIDO").toString().trimmed();
    if (nome.isEmpty() && documento.isEmpty())
        return {};
    if (r.valor("TIPO_PESSOA_FAVORECIDO").toString() != QLatin1String("J")) {
        TCheckCPF cpf;
        cpf.SetCPF(documento);
        if (documento.isEmpty() || !cpf.Valido())
            return QStringLiteral("CPF do Favorecido inválido !");
        return {};
    }
    TCheckCGC cnpj;
    cnpj.SetCGC(documento);
    if (documento.isEmpty() || !cnpj.Valido())
        return QStringLiteral("CNPJ do Favorecido inválido !");
    return {};
}

QString VerificaQrCodePix(int banco, const QString &qrcode)
{
    const int limite = banco == 237 ? 79 : banco == 341 ? 77 : 0;
    const QString texto = qrcode.trimmed();
    if (limite == 0 || texto.size() <= limite)
        return {};
    return QStringLiteral("O campo Pix QR-CODE leva no arquivo do banco até %1 caracteres, e o texto informado tem %2.\r\n"
                          "Informe o endereço (URL de localização) do QR code ou a chave PIX do recebedor, "
                          "não o código \"copia e cola\" inteiro.")
        .arg(limite)
        .arg(texto.size());
}

QString VerificaModalidade(RegistroModalidade &r, const ContextoModalidade &c)
{
    const int banco = r.valor("CODIGO_BANCO").toInt();
    const QString modalidade = r.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
    const QString bancoFornecedor = r.valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed();
    // The favoured party's document, for the banks that send it (not for their tax forms).
    {
        bool ok = false;
        const int m = modalidade.toInt(&ok);
        auto entre = [&](int de, int ate) { return ok && m >= de && m <= ate; };
        bool valida = false;
        switch (banco) {
        case 399: valida = r.valor("FINALIDADE_DOC").toString().trimmed() != QLatin1String("22"); break;
        case 1: valida = !(entre(11, 11) || entre(16, 18) || entre(21, 24)); break;
        case 356: valida = !(entre(16, 18) || entre(22, 27)); break;
        case 409: valida = !entre(5, 7); break;
        case 341: valida = !(entre(16, 19) || entre(22, 22) || entre(25, 25) || entre(27, 28)); break;
        default: break;
        }
        if (valida)
            if (const QString e = ValidaFavorecido(r, c.validarCnpjCpf); !e.isEmpty())
                return e;
    }
    // PIX transfers of Bradesco and Itaú.
    if (banco == 237 || banco == 341) {
        if (modalidade == QLatin1String("45")) {
            if (const QString e = VerificaPix(r); !e.isEmpty())
                return e;
            NormalizaTipoConta(r);
            if (banco == 237 && (Vazio(r, "TIPO_CHAVE") || Vazio(r, "CHAVE_PIX") || Vazio(r, "TIPO_CONTA") || Vazio(r, "FINALIDADE_DOC")))
                return QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor Verificar!");
            if (banco == 341 && (Vazio(r, "TIPO_CHAVE") || Vazio(r, "CHAVE_PIX") || Vazio(r, "FINALIDADE_DOC")))
                return QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor Verificar!");
        } else if (modalidade == QLatin1String("47")) {
            NormalizaTipoConta(r);
            if (banco == 237 && (Vazio(r, "PIX_QRCODE") || Vazio(r, "TIPO_CONTA") || Vazio(r, "FINALIDADE_DOC")))
                return QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor Verificar!");
            if (banco == 341 && (Vazio(r, "PIX_QRCODE") || Vazio(r, "FINALIDADE_DOC")))
                return QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor Verificar!");
            if (const QString e = VerificaQrCodePix(banco, r.valor("PIX_QRCODE").toString()); !e.isEmpty())
                return e;
        }
        // Bradesco's CNAB 240 tax and vehicle-tax pages show no favoured document to correct.
        const PaginaBanco pagina = TipoPaginaDaModalidade(banco, c.leiautePagfor, modalidade);
        const bool semDocumento = c.leiautePagfor == QLatin1String("CNAB 240") &&
                                  (pagina == PaginaBanco::Tributo || pagina == PaginaBanco::Ipva);
        if (banco == 237 && !semDocumento)
            if (const QString e = ValidaFavorecido(r, c.validarCnpjCpf); !e.isEmpty())
                return e;
    }
    // The instructions of a title never pay more than its net value.
    if (Centavos(c.valorLiquido) < Centavos(c.totalOutrasModalidades + r.valor("VALOR").toDouble()))
        return QStringLiteral("O valor a pagar não pode ser maior que o valor do título!");
    const double documento = Centavos(r.valor("VALOR_DOCUMENTO").toDouble());
    if (bancoFornecedor.toInt() != 33 && documento > 0 && documento != Centavos(c.valor) &&
        documento != Centavos(c.valorAberto) && documento != Centavos(c.valorAtualizado))
        return QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!");
    if (bancoFornecedor.toInt() == 237 && modalidade == QLatin1String("31")) {
        const QString conta = r.valor("CONTA_CORRENTE").toString().trimmed();
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            return QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
                   QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!");
        try {
            const QString agencia = r.valor("CODIGO_AGENCIA_FORNECEDOR").toString().trimmed();
            if (!agencia.isEmpty())
                r.define("DIGITO_AGENCIA_FORNECEDOR", CalculaDigitoAgenciaConta(agencia));
            if (!conta.isEmpty())
                r.define("DIGITO_CONTA_CORRENTE", CalculaDigitoAgenciaConta(conta));
        } catch (const Exception &e) {
            return e.Message();
        }
    }
    if (banco == 0)
        return QStringLiteral("É necessário informar o Banco! ");
    if (banco == 399) {
        const bool mesmo = bancoFornecedor.toInt() == 399;
        if (QStringList{"01", "02", "05", "07", "34", "30"}.contains(modalidade) && !mesmo)
            return QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
        if ((modalidade == QLatin1String("03") || modalidade == QLatin1String("31")) && mesmo)
            return QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
    }
    if (banco == 409 && QStringList{"02", "03", "04"}.contains(modalidade) && bancoFornecedor.toInt() != 409)
        return QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");
    if (banco == 33 && !QStringList{"11", "30", "31"}.contains(modalidade))
        r.define("CODIGO_BARRA", QVariant());
    if (banco == 756)
        if (const QString e = ValidaFavorecido(r, c.validarCnpjCpf); !e.isEmpty())
            return e;
    if (((banco == 237 && c.leiautePagfor == QLatin1String("CNAB 240")) || banco == 756) &&
        modalidade == QLatin1String("11")) {
        if (Vazio(r, "CODIGO_BARRA"))
            return QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verifique.");
        // a date of 0 (the boleto decoded without one) counts as none
        auto semData = [&r](const char *campo) {
            const QVariant v = r.valor(QString::fromLatin1(campo));
            return v.isNull() || !v.toDateTime().isValid() || v.toDateTime().date().year() <= 1899;
        };
        if (semData("DATA_VENCIMENTO_BOLETO"))
            return QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verifique.");
    }
    // Sicoob: the tax reference and the INSS parameter belong to a GPS only.
    if (banco == 756 && modalidade != QLatin1String("16"))
        for (const char *campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
            r.define(QString::fromLatin1(campo), QVariant());
    return {};
}

QString AtualizaBancoFornecedor(const RegistroModalidade &registro)
{
    TQuery direito;
    direito.SQL.SetText(QStringLiteral("SELECT coalesce(max(alterar_banco_fornecedor), 0) FROM erp_rh.funcionario "
                                       "WHERE upper(username) = upper(current_user)"));
    direito.Open();
    if (direito.Fields[0]->AsVariant().toInt() != 1)
        return MsgSemDireitoBancoFornecedor;

    // A PIX transfer of the banks that send keys updates the key; anything else the account.
    const int banco = registro.valor("CODIGO_BANCO").toInt();
    const QString modalidade = registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
    const bool pix = (banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
                     (modalidade == QLatin1String("45") || modalidade == QLatin1String("47"));
    QList<QPair<QString, QString>> pares;
    for (const auto &par : BancoFornecedor())
        if ((par.first == QLatin1String("TIPO_CHAVE") || par.first == QLatin1String("CHAVE_PIX")) == pix)
            pares << par;
    TQuery atual;
    QStringList colunasFornecedor;
    for (const auto &par : pares)
        colunasFornecedor << QStringLiteral("f.") + par.first.toLower();
    atual.SQL.SetText(QStringLiteral("SELECT f.codigo_fornecedor, %1 FROM erp_mat.fornecedor f JOIN erp_fin.titulo_pagar t "
                                     "ON t.codigo_fornecedor = f.codigo_fornecedor WHERE t.sequencial_titulo_pagar = :T")
                          .arg(colunasFornecedor.join(QStringLiteral(", "))));
    atual.ParamByName("T")->SetAsVariant(registro.sequencialTitulo);
    atual.Open();
    if (atual.IsEmpty())
        return QStringLiteral("Fornecedor do título não encontrado!");
    const qint64 fornecedor = atual.Fields[0]->AsVariant().toLongLong();
    QStringList antes, depois, atribuicoes;
    for (int i = 0; i < pares.size(); ++i) {
        const auto &par = pares.at(i);
        antes << par.first + QLatin1Char('=') + atual.Fields[i + 1]->AsVariant().toString();
        depois << par.first + QLatin1Char('=') + registro.valor(par.second).toString();
        atribuicoes << par.first.toLower() + QStringLiteral(" = :") + par.first;
    }
    TDatabase *db = Base();
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("UPDATE erp_mat.fornecedor SET %1 WHERE codigo_fornecedor = :F")
                          .arg(atribuicoes.join(QStringLiteral(", "))));
        for (const auto &par : pares) {
            QVariant v = registro.valor(par.second);
            if (par.first == QLatin1String("CHAVE_PIX") && !v.isNull())
                v = v.toString().toUpper();
            q.ParamByName(par.first)->SetAsVariant(v);
        }
        q.ParamByName("F")->SetAsVariant(fornecedor);
        q.ExecSQL();
        // The audit row goes with the change, in the same transaction, whatever the audit
        // switches say: a changed bank account is how payments get diverted.
        TQuery log;
        log.SQL.SetText(QStringLiteral("INSERT INTO erp.log_erp (usuario, data, form, action, observacao) "
                                       "VALUES (upper(current_user), localtimestamp(0), :FORM, :ACAO, :TEXTO)"));
        log.ParamByName("FORM")->SetAsVariant(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
        log.ParamByName("ACAO")->SetAsVariant(QStringLiteral("update"));
        log.ParamByName("TEXTO")->SetAsVariant(
            QStringLiteral("Fornecedor %1: dados bancários alterados de [%2] para [%3] (título %4)")
                .arg(fornecedor)
                .arg(antes.join(QStringLiteral("; ")), depois.join(QStringLiteral("; ")))
                .arg(registro.sequencialTitulo)
                .left(4000));
        log.ExecSQL();
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria)
            db->Rollback();
        throw;
    }
    return {};
}

} // namespace pagamento
