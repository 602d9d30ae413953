#include "ParcelasTitulo.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "ValoresTitulo.h"

#include <QLocale>

QStringList NumerosParcelas(const QString &numeroAtual, int quantidade, bool modoContrato)
{
    const QString numero = QString(numeroAtual).replace('/', '-');
    QString prefixo, parte, sufixo;
    const int primeiro = numero.indexOf('-');
    bool semHifen = primeiro < 0;
    if (semHifen) {
        prefixo = numero;
    } else {
        prefixo = numero.left(primeiro);
        const int segundo = numero.indexOf('-', primeiro + 1);
        if (segundo < 0) {
            parte = numero.mid(primeiro + 1);
        } else {
            parte = numero.mid(primeiro + 1, segundo - primeiro - 1);
            sufixo = numero.mid(segundo + 1);
        }
    }
    int contador;
    if (semHifen) {
        contador = 2;
    } else if (parte.trimmed().isEmpty()) {
        contador = 2;
    } else {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        contador = ok ? n + 1 : (modoContrato ? 2 : 1);
    }
    QStringList numeros;
    for (int i = 0; i < quantidade; ++i, ++contador) {
        QString n = prefixo + '-' + QString::number(contador);
        if (!sufixo.isEmpty())
            n += '/' + sufixo;
        numeros << n;
    }
    return numeros;
}

QDate AdicionaMeses(const QDate &data, int meses)
{
    const QDate alvo = QDate(data.year(), data.month(), 1).addMonths(meses);
    const bool ultimoDia = data.day() == data.daysInMonth();
    const int dia = ultimoDia ? alvo.daysInMonth() : qMin(data.day(), alvo.daysInMonth());
    return QDate(alvo.year(), alvo.month(), dia);
}

QDate VencimentoParcela(ModoVencimento modo, const QDate &inicio, int i, int prazoDias)
{
    switch (modo) {
    case ModoVencimento::DataFixa:
        return inicio;
    case ModoVencimento::DiaFixo:
        return AdicionaMeses(inicio, i);
    case ModoVencimento::ProjecaoDias:
        return inicio.addDays(qint64(i) * prazoDias);
    }
    return inicio;
}

PlanoParcelas PlanoSimples(Currency valor, int quantidade, std::optional<Currency> totalNota, Currency somaNota)
{
    PlanoParcelas plano;
    Currency soma = somaNota;
    for (int i = 1; i <= quantidade; ++i) {
        Currency v = valor;
        if (i == quantidade && totalNota) {
            const Currency falta = *totalNota - soma;
            if (falta > Currency())
                v = falta;
        }
        plano.Valores << v;
        plano.Total += v;
        soma += v;
    }
    return plano;
}

int QuantidadeParcelasContrato(Currency valor, Currency valorContrato)
{
    if (valor <= Currency())
        return 0;
    // round(C / V), half away from zero, on the exact decimals
    const qint64 c = valorContrato.raw(), v = valor.raw();
    qint64 q = c / v;
    if (2 * (c % v) >= v)
        ++q;
    return int(q);
}

PlanoParcelas PlanoContrato(Currency valor, Currency valorContrato)
{
    PlanoParcelas plano;
    const int n = QuantidadeParcelasContrato(valor, valorContrato);
    for (int i = 1; i <= n - 1; ++i) {
        Currency v = valor;
        if (i == n - 1)
            v = valor + (valorContrato - Currency::fromRaw(valor.raw() * n));
        plano.Valores << v;
        plano.Total += v;
    }
    return plano;
}

QList<Currency> EscalaCustos(const QList<Currency> &custos, Currency valorParcela)
{
    Currency soma;
    for (const Currency &c : custos)
        soma += c;
    if (soma == Currency() || custos.isEmpty())
        return custos;
    QList<Currency> escalados;
    Currency acumulado;
    for (int i = 0; i < custos.size(); ++i) {
        if (i == custos.size() - 1) {
            escalados << valorParcela - acumulado;
            break;
        }
        const __int128 p = __int128(custos[i].raw()) * valorParcela.raw();
        __int128 q = p / soma.raw();
        const __int128 r = p % soma.raw();
        if (2 * (r < 0 ? -r : r) >= (soma.raw() < 0 ? -soma.raw() : soma.raw()))
            q += (p < 0) != (soma.raw() < 0) ? -1 : 1;
        const Currency v = ArredondaCentavos(Currency::fromRaw(qint64(q)));
        escalados << v;
        acumulado += v;
    }
    return escalados;
}

namespace {

QString Moeda(Currency v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

struct TituloOrigem {
    QString Numero, Origem;
    qint64 Empresa = 0, Fornecedor = 0, Especie = 0, NotaEntrada = 0;
    Currency Valor;
};

TituloOrigem LeTitulo(qint64 chave)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT numero_titulo, origem, codigo_empresa, codigo_fornecedor, sequencial_especie_titulo, "
        "sequencial_nota_entrada, valor FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :CHAVE"));
    q.ParamByName("CHAVE")->SetAsLargeInt(chave);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Título a pagar %1 não encontrado!").arg(chave));
    TituloOrigem t;
    t.Numero = q.FieldByName("NUMERO_TITULO")->AsString();
    t.Origem = q.FieldByName("ORIGEM")->AsString();
    t.Empresa = q.FieldByName("CODIGO_EMPRESA")->AsLargeInt();
    t.Fornecedor = q.FieldByName("CODIGO_FORNECEDOR")->AsLargeInt();
    t.Especie = q.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsLargeInt();
    t.NotaEntrada = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    t.Valor = q.FieldByName("VALOR")->AsCurrency();
    return t;
}

// The titles of the invoice and its total; no value when the title has no invoice (or the
// invoice no total).
std::optional<Currency> TotalNota(qint64 nota, Currency &somaTitulos)
{
    if (nota == 0)
        return std::nullopt;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT n.valor_total, (SELECT coalesce(sum(t.valor), 0) FROM erp_fin.titulo_pagar t "
        "  WHERE t.sequencial_nota_entrada = n.sequencial_nota_entrada) soma "
        "FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :NOTA"));
    q.ParamByName("NOTA")->SetAsLargeInt(nota);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("VALOR_TOTAL")->IsNull())
        return std::nullopt;
    somaTitulos = q.FieldByName("SOMA")->AsCurrency();
    return q.FieldByName("VALOR_TOTAL")->AsCurrency();
}

}  // namespace

QList<qint64> GeraParcelas(const PedidoParcelas &pedido, const std::function<void(int)> &aposParcela)
{
    if (pedido.Previsao && pedido.EmpresaLocal == 0)
        throw Exception(QStringLiteral("É necessário informar a Empresa Local!  "));
    if (pedido.Previsao && !pedido.Emissao.isValid())
        throw Exception(QStringLiteral("É necessário informar data de Emissão!  "));

    const TituloOrigem origem = LeTitulo(pedido.Titulo);
    const QString origemNova = pedido.Previsao ? QStringLiteral("P") : origem.Origem;

    // A number the supplier already has for this company and species.
    auto numeroUsado = [&](const QString &numero) {
        TQuery existe;
        existe.SQL.SetText(QStringLiteral(
            "SELECT 1 FROM erp_fin.titulo_pagar WHERE numero_titulo = :NUMERO AND codigo_empresa = :EMPRESA "
            "AND sequencial_especie_titulo IS NOT DISTINCT FROM :ESPECIE AND codigo_fornecedor = :FORNECEDOR"));
        existe.ParamByName("NUMERO")->SetAsString(numero);
        existe.ParamByName("EMPRESA")->SetAsLargeInt(origem.Empresa);
        if (origem.Especie)
            existe.ParamByName("ESPECIE")->SetAsLargeInt(origem.Especie);
        else
            existe.ParamByName("ESPECIE")->Clear();
        existe.ParamByName("FORNECEDOR")->SetAsLargeInt(origem.Fornecedor);
        existe.Open();
        return !existe.IsEmpty();
    };
    const QString numeroUsadoMsg = QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo "
                                                  "número, fornecedor, espécie e empresa!");

    PlanoParcelas plano;
    if (pedido.Contrato && !pedido.Previsao) {
        plano = PlanoContrato(origem.Valor, pedido.ValorContrato);
    } else if (pedido.Contrato) {
        const int n = QuantidadeParcelasContrato(origem.Valor, pedido.ValorContrato);
        for (int i = 1; i < n; ++i)
            plano.Valores << origem.Valor;
    } else {
        Currency soma;
        const std::optional<Currency> total = pedido.Previsao ? std::nullopt : TotalNota(origem.NotaEntrada, soma);
        plano = PlanoSimples(origem.Valor, pedido.Quantidade, total, soma);
        // A run repeated stops at its first number before anything else is weighed.
        if (!plano.Valores.isEmpty() && numeroUsado(NumerosParcelas(origem.Numero, 1, false).value(0)))
            throw Exception(numeroUsadoMsg);
        if (total && soma + plano.Total > *total)
            throw Exception(QStringLiteral("As parcelas somam %1 e os títulos da nota passariam de %2 ao valor "
                                           "total da nota, %3. Nenhuma parcela foi gerada.")
                                .arg(Moeda(plano.Total), Moeda(soma + plano.Total), Moeda(*total)));
    }
    const int k = int(plano.Valores.size());
    if (k <= 0)
        return {};
    const QStringList numeros = NumerosParcelas(origem.Numero, k, pedido.Contrato);

    // the cost rows of the source title
    QList<qint64> idsCusto;
    QList<Currency> custos;
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT id_custo_titulo_pagar, valor FROM erp_fin.custo_titulo_pagar "
                                     "WHERE sequencial_titulo_pagar = :CHAVE ORDER BY id_custo_titulo_pagar"));
        q.ParamByName("CHAVE")->SetAsLargeInt(pedido.Titulo);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            idsCusto << q.FieldByName("ID_CUSTO_TITULO_PAGAR")->AsLargeInt();
            custos << q.FieldByName("VALOR")->AsCurrency();
        }
    }

    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    QList<qint64> chaves;
    try {
        TQuery insere;
        insere.SQL.SetText(QStringLiteral(R"(/*PRG #4044*/
INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, data_vencimento_original,
  data_vencimento, valor, origem, data_emissao, codigo_empresa_local, codigo_usuario, usuario_criacao,
  codigo_empenho, codigo_fornecedor, multa, valor_mora_diaria, desconto, tipo_desconto, data_desconto,
  sequencial_especie_titulo, abatimento, despesas, codigo_empresa, codigo_indice, numero_titulo_banco,
  codigo_objeto_custo, codigo_banco, desconto_diario, sequencial_nota_entrada, juros_multa, juros_mora,
  id_contrato, valor_juros, observacao, modalidade_pagamento, codigo_cliente, taxa_boleto, situacao_aprovacao)
SELECT :NOVA, :NUMERO, :VENCIMENTO, :VENCIMENTO, :VALOR, :ORIGEM,
  CASE WHEN :PREVISAO = 1 THEN :EMISSAO ELSE t.data_emissao END,
  CASE WHEN :PREVISAO = 1 THEN :EMPRESA_LOCAL ELSE t.codigo_empresa_local END,
  :CODIGO_USUARIO, :USUARIO,
  t.codigo_empenho, t.codigo_fornecedor, t.multa, t.valor_mora_diaria, t.desconto, t.tipo_desconto,
  t.data_desconto, t.sequencial_especie_titulo, t.abatimento, t.despesas, t.codigo_empresa, t.codigo_indice,
  t.numero_titulo_banco, t.codigo_objeto_custo, t.codigo_banco, t.desconto_diario, t.sequencial_nota_entrada,
  t.juros_multa, t.juros_mora, t.id_contrato, t.valor_juros, t.observacao, t.modalidade_pagamento,
  t.codigo_cliente, t.taxa_boleto, 'N'
FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :ORIGEM_CHAVE)"));
        TQuery custo;
        custo.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
            "codigo_objeto_custo, valor, codigo_empenho, origem, id_historico) "
            "SELECT nextval('erp_fin.sq_custo_titulo_pagar'), :NOVA, c.codigo_objeto_custo, :VALOR, "
            "c.codigo_empenho, c.origem, c.id_historico FROM erp_fin.custo_titulo_pagar c "
            "WHERE c.id_custo_titulo_pagar = :ID"));
        const QString usuario = UsuarioAtual();
        const qint64 codigoUsuario = CodigoUsuarioAtual();
        for (int i = 1; i <= k; ++i) {
            const QString numero = numeros[i - 1];
            if (numeroUsado(numero))
                throw Exception(numeroUsadoMsg);
            const qint64 nova = ProximoSequencial(QStringLiteral("erp_fin.sq_titulo_pagar"));
            const Currency valor = plano.Valores[i - 1];
            insere.ParamByName("NOVA")->SetAsLargeInt(nova);
            insere.ParamByName("NUMERO")->SetAsString(numero);
            insere.ParamByName("VENCIMENTO")->SetAsDate(
                QDateToDateTime(VencimentoParcela(pedido.Modo, pedido.DataInicial, i, pedido.PrazoDias)));
            insere.ParamByName("VALOR")->SetAsCurrency(valor);
            insere.ParamByName("ORIGEM")->SetAsString(origemNova);
            insere.ParamByName("PREVISAO")->SetAsInteger(pedido.Previsao ? 1 : 0);
            if (pedido.Previsao) {
                insere.ParamByName("EMISSAO")->SetAsDate(QDateToDateTime(pedido.Emissao));
                insere.ParamByName("EMPRESA_LOCAL")->SetAsLargeInt(pedido.EmpresaLocal);
            } else {
                insere.ParamByName("EMISSAO")->Clear();
                insere.ParamByName("EMPRESA_LOCAL")->Clear();
            }
            insere.ParamByName("CODIGO_USUARIO")->SetAsLargeInt(codigoUsuario);
            insere.ParamByName("USUARIO")->SetAsString(usuario);
            insere.ParamByName("ORIGEM_CHAVE")->SetAsLargeInt(pedido.Titulo);
            insere.ExecSQL();
            const QList<Currency> escalados = EscalaCustos(custos, valor);
            for (int c = 0; c < idsCusto.size(); ++c) {
                custo.ParamByName("NOVA")->SetAsLargeInt(nova);
                custo.ParamByName("VALOR")->SetAsCurrency(escalados[c]);
                custo.ParamByName("ID")->SetAsLargeInt(idsCusto[c]);
                custo.ExecSQL();
            }
            chaves << nova;
            if (aposParcela)
                aposParcela(i);
        }
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
    return chaves;
}
