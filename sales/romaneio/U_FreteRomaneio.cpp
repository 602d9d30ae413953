/*
 * Calculates and records the freight of a load list: ICMS withholding, unloading value, button
 * states, closing and reopening, and the rules for freight payments. RetemICMSFreteRomaneio runs
 * SqlPedidoFrete to share the freight among the orders and passes each interstate order through
 * TPedidoFrete, which calculates the withholding and stores it. Amounts are multiplied as integers
 * in 128 bits and rounded once at the end. The payment validations return the message of the first
 * broken rule, or an empty text when the data are accepted, and leave showing it to the caller.
 */
#include "U_FreteRomaneio.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"

namespace romaneio {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// a / b rounded half to even (b > 0).
__int128 DivideParArredondado(__int128 a, __int128 b)
{
    // The sign is set aside so that the tie test works on positive numbers and negative values
    // round symmetrically.
    const bool negativo = a < 0;
    if (negativo)
        a = -a;
    __int128 q = a / b;
    const __int128 r = a % b;
    // Comparing twice the remainder with b avoids fractions. 5 / 2 is a tie on the even quotient 2
    // and stays 2; 7 / 2 is a tie on 3 and goes up to 4; -7 / 2 gives -4.
    if (r * 2 > b || (r * 2 == b && (q % 2) == 1))
        ++q;
    return negativo ? -q : q;
}

// Largest difference that ConfereSomasPagamentoFrete accepts between two totals.
const Currency UmCentavo = Currency::fromCents(1);

Currency Abs(Currency c) { return c < Currency() ? -c : c; }

}  // namespace

Currency RetencaoICMSFrete(Currency base, Currency aliquota)
{
    // base and rate in 1/10000; base * rate / 100 in cents = raw * raw / 10^8.
    const __int128 produto = __int128(base.raw()) * __int128(aliquota.raw());
    return Currency::fromCents(qint64(DivideParArredondado(produto, __int128(100000000))));
}

// A load below the vehicle's capacity is charged as if the vehicle were full, unless
// desconsiderarCapacidade is set. With a rate of 30 per 1000, a capacity of 25,000 and a gross
// weight of 20,000 the value is 750.00, or 600.00 with the flag. Above the capacity the gross
// weight counts in both cases.
Currency ValorDescarga(Currency descargaTonelada, Currency capacidadeCarga, Currency pesoBruto, bool desconsiderarCapacidade)
{
    const Currency peso = (capacidadeCarga >= pesoBruto && !desconsiderarCapacidade) ? capacidadeCarga : pesoBruto;
    // rate / 1000 * weight, exact to the fourth decimal (halves to even beyond it).
    const __int128 produto = __int128(descargaTonelada.raw()) * __int128(peso.raw());
    // The product of two raw values carries the factor 10,000 twice. One division by 10,000
    // restores the scale, and the 1000 belongs to the rate.
    return Currency::fromRaw(qint64(DivideParArredondado(produto, __int128(10000) * 1000)));
}

// Works only from its arguments and touches no control, so the caller applies the returned state.
// Combinations not handled below keep the defaults of EstadoBotoesFrete.
EstadoBotoesFrete HabilitaBotoesFrete(int calculaFreteAutomatico, int modalidade, bool direito, bool fechado,
                                      int quantidadePedidos)
{
    EstadoBotoesFrete e;
    if (calculaFreteAutomatico == 1) {
        e.alterado = true;
        if (modalidade != 0) {
            e.colunasAutomaticasEditaveis = true;
        } else if (direito && !fechado) {
            // Automatic freight still open, with the right: calculating, closing and changing are
            // all available.
            e.calcular = e.fechar = e.alterar = e.aba = true;
            e.fecharVisivel = true;
            e.colunasAutomaticasEditaveis = true;
        } else if (direito) {
            // Once closed, the only action left is reopening, so the same button changes its
            // caption and the general panel is switched off.
            e.fechar = true;
            e.fecharVisivel = true;
            e.painelGeral = false;
            e.captionFechar = QStringLiteral("Reabrir Frete");
        } else {
            e.painelGeral = false;
            e.colunasAutomaticasEditaveis = true;
        }
        // Even with the automatic columns locked, the sharing stays editable when the load list
        // has a single order. For a closed freight of mode 0, one order gives true and two give
        // false.
        e.rateioEditavel = e.colunasAutomaticasEditaveis || ((modalidade == 0 || modalidade == 3) && quantidadePedidos == 1);
    } else if (calculaFreteAutomatico == 0 && modalidade == 0) {
        // Without automatic calculation only the closing button matters, and it both shows and
        // works only with the right.
        e.alterado = true;
        e.fechar = direito;
        e.fecharVisivel = direito;
        e.captionFechar = direito && fechado ? QStringLiteral("Reabrir Frete") : QStringLiteral("Fechar Frete");
    }
    return e;
}

// Freight per order. Gross weight comes from the items, using the quantity to invoice where it is
// missing. Within the vehicle's capacity, table rate times capacity is shared by weight; above it,
// each order pays the rate on its own weight. Rate 100, capacity 10 and three orders of weight 3
// give 333.33 each, and the missing 0.01 goes to the heaviest, on a tie the lowest
// sequencial_pedido. An order without weight gets 0, even with an additional expense. A customer
// without a state counts as interstate when the company has one.
const char *const SqlPedidoFrete = R"(/*PRG#4407*/
WITH pedidos AS (
  SELECT p.sequencial_pedido, p.numero_pedido, p.codigo_cliente, c.razao_social, c.cidade, c.uf, r.frete,
         p.valor_frete, p.valor_frete_pagar, coalesce(p.rateio_frete, 1) AS rateio_frete,
         p.cobrar_frete_venda AS habilita_frete_cliente, coalesce(p.despesa_adicional, 0) AS despesa_adicional,
         p.frete_base_icms_retencao, p.frete_aliquota_icms_retencao, p.frete_valor_icms_retencao,
         p.frete_cfop_retencao, p.frete_valor_servico_retencao,
         coalesce(r.valor_frete_tabela, 0) AS valor_frete_romaneio, coalesce(eq.capacidade_carga, 0) AS capacidade_carga,
         CASE WHEN c.uf IS DISTINCT FROM e.uf THEN 1 ELSE 0 END AS pedido_interestadual,
         coalesce((SELECT sum(coalesce(i.quantidade_peso_bruto, coalesce(i.quantidade_faturar, 0)))
                     FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS peso_bruto
    FROM erp_ven.pedido p
    JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
    LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = r.codigo_empresa
    LEFT JOIN erp_fro.equipamento eq ON eq.codigo_equipamento = r.codigo_veiculo
   WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
), totais AS (
  SELECT d.*, max(coalesce(d.habilita_frete_cliente, 0)) OVER () AS cobrar_frete_venda,
         sum(d.peso_bruto) OVER () AS peso_bruto_total, sum(d.despesa_adicional) OVER () AS despesa_adicional_total,
         d.valor_frete_romaneio * d.capacidade_carga AS total_frete_romaneio,
         sum(coalesce(d.valor_frete_pagar, 0)) OVER () AS total_frete_pagar,
         sum(d.pedido_interestadual) OVER () AS possui_pedido_interestadual
    FROM pedidos d
), partes AS (
  SELECT t.*,
         CASE WHEN t.peso_bruto > 0 AND t.peso_bruto_total <= t.capacidade_carga
              THEN round((t.total_frete_romaneio / t.peso_bruto_total) * t.peso_bruto, 2) END AS parte,
         row_number() OVER (ORDER BY t.peso_bruto DESC, t.sequencial_pedido) AS ordem_peso
    FROM totais t
)
SELECT t.*,
       round(CASE WHEN t.peso_bruto = 0 THEN 0
                  WHEN t.peso_bruto_total > t.capacidade_carga THEN t.valor_frete_romaneio * t.peso_bruto + t.despesa_adicional
                  -- shared to the cent: the rounding remainder on the heaviest order
                  ELSE t.parte + t.despesa_adicional
                       + CASE WHEN t.ordem_peso = 1 THEN round(t.total_frete_romaneio, 2) - sum(t.parte) OVER () ELSE 0 END
             END, 2) AS frete_pedido
  FROM partes t
 ORDER BY t.sequencial_pedido)";

}  // namespace romaneio

// Works from the F fields, which the caller must fill first. With pGravar false it only returns
// the amount; with true it also writes base, rate, amount, CFOP and service value to the order.
Currency TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar)
{
    const Currency valor = romaneio::RetencaoICMSFrete(FBase, FAliquota);
    if (pGravar) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "UPDATE ERP_VEN.PEDIDO SET FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,"
            " FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO, FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,"
            " FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO, FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO"
            " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        // Amounts go as exact decimals, not as floats.
        q.ParamByName("FRETE_BASE_ICMS_RETENCAO")->SetAsCurrency(FBase);
        q.ParamByName("FRETE_ALIQUOTA_ICMS_RETENCAO")->SetAsCurrency(FAliquota);
        q.ParamByName("FRETE_VALOR_ICMS_RETENCAO")->SetAsCurrency(valor);
        q.ParamByName("FRETE_CFOP_RETENCAO")->SetAsFloat(FCFOP);
        // The service value is stored equal to the base.
        q.ParamByName("FRETE_VALOR_SERVICO_RETENCAO")->SetAsCurrency(FBase);
        q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(qint64(FSeqPedido));
        q.ExecSQL();
    }
    return valor;
}

namespace romaneio {

// Calculates and stores the withholding for the interstate orders of a load list. The defaults
// apply only to orders without a rate or CFOP of their own.
void RetemICMSFreteRomaneio(qint64 sequencialRomaneio, Currency aliquotaPadrao, double cfopPadrao)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlPedidoFrete));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    q.Open();
    TPedidoFrete pf;
    for (q.First(); !q.Eof(); q.Next()) {
        // Orders within the company's state are skipped, and their stored withholding fields stay
        // as they are.
        if (q.FieldByName("PEDIDO_INTERESTADUAL")->AsInteger() != 1)
            continue;
        // One object serves all orders, so each of its four inputs must be set on every pass; a
        // skipped one would carry over the previous order's value.
        pf.FSeqPedido = q.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat();
        // The base is the share just worked out by the query, not the freight stored in the order.
        pf.FBase = q.FieldByName("FRETE_PEDIDO")->AsCurrency();
        const Currency aliquota = q.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO")->AsCurrency();
        // An order that already has a rate of 7 keeps 7; one with 0 takes aliquotaPadrao. The CFOP
        // follows the same rule.
        pf.FAliquota = aliquota > Currency() ? aliquota : aliquotaPadrao;
        const double cfop = q.FieldByName("FRETE_CFOP_RETENCAO")->AsFloat();
        pf.FCFOP = cfop > 0 ? cfop : cfopPadrao;
        pf.CalcularManualRetencaoICMSFrete(true);
    }
}

// Changes only the fields of the current row and does not post them; that is left to the caller.
// False means that nothing was changed, either because data are missing or because the user did
// not confirm.
bool FechaOuReabreFrete(TQuery *romaneio)
{
    if (romaneio->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull()) {
        MessageDlg(U("Atenção! É necessário informar a Transportadora. Por favor verifique."), mtWarning, {mbOK});
        return false;
    }
    if (romaneio->FieldByName("CODIGO_VEICULO")->IsNull()) {
        MessageDlg(U("Atenção! É necessário informar o Veículo. Por favor verifique."), mtWarning, {mbOK});
        return false;
    }
    // The closing date is the state itself: filled means closed, null means open. The same call
    // therefore closes or reopens.
    const bool fechado = !romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->IsNull();
    const QString pergunta = fechado ? U("Deseja desfazer o fechamento do cálculo do frete ?")
                                     : U("Deseja fechar o cálculo do frete ?");
    if (MessageDlg(pergunta, mtConfirmation, mbYesNo) != mrYes)
        return false;
    // A row already being edited or inserted is used as it is, together with its pending changes.
    if (romaneio->State() == dsBrowse)
        romaneio->Edit();
    if (fechado) {
        // Date and user are set and cleared together, so an open freight does not keep the name of
        // whoever closed it.
        romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->Clear();
        romaneio->FieldByName("USUARIO_FECHAMENTO_FRETE")->Clear();
    } else {
        romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->SetAsDateTime(DataHoraServidor());
        romaneio->FieldByName("USUARIO_FECHAMENTO_FRETE")->SetAsString(UsuarioAtual());
    }
    return true;
}

// ---- freight payment data ------------------------------------------------------------------------------

namespace {
// A numeric 0 is not empty, because its text is "0". Where zero is not allowed, a separate
// comparison has to refuse it.
bool Vazio(const QVariant &v) { return v.isNull() || !v.isValid() || Trim(v.toString()).isEmpty(); }
}  // namespace

// The order of the tests decides which message appears, and later tests rely on earlier ones
// having passed. Two usual ways to be accepted are bank with agency and no CNPJ, or CNPJ with PIX
// key and no bank or agency.
QString ValidaPagamentoFrete(const PagamentoFrete &p)
{
    if (Vazio(p.idResponsavel))
        return U("É necessário informar o Responsável Pagamento. Por favor, verifique!");
    if (Vazio(p.tipoPagamento))
        return U("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
    if (Vazio(p.valorTotalFrete))
        return U("É necessário informar o Valor Total do Frete. Por favor, verifique!");
    const bool semBanco = Vazio(p.codigoBanco);
    const bool semAgencia = Trim(p.agencia).isEmpty();
    const bool semCnpj = Trim(p.cnpjIpef).isEmpty();
    const bool semPix = Trim(p.chavePix).isEmpty();
    // With no bank, agency or CNPJ the payment is refused even if a PIX key is given.
    if (semBanco && semAgencia && semCnpj)
        return U("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
    if (!semBanco && !semAgencia && !semCnpj)
        return U("Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem "
                 "informados. ");
    // Without a PIX key and without a CNPJ, bank and agency must come as a pair. As the case with
    // neither has already been refused, each message here points to the missing half.
    if (semPix) {
        if (semBanco && semCnpj)
            return U("É obrigatório informar o Código do Banco. Por favor, verifique!");
        if (semAgencia && semCnpj)
            return U("É obrigatório informar a Agência. Por favor, verifique!");
    }
    if (!semCnpj && semPix)
        return U("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
    // The number is checked only after its presence and the PIX key are settled, so an empty CNPJ
    // never gives the "invalid" message.
    if (!semCnpj && !CNPJValido(Trim(p.cnpjIpef)))
        return U("CNPJ Inválido. Por favor, verifique!");
    if (Vazio(p.valorContrato))
        return U("É necessário informar o Valor Contrato. Por favor, verifique!");
    // Compared as Currency, so an amount too small for four decimals, such as 0.00001, counts as
    // zero and is refused.
    if (Currency::fromDouble(p.valorContrato.toDouble()) <= Currency())
        return U("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
    return {};
}

// Compares the contract value with the components and installments stored in the database, so
// these must be saved before the call.
QString ConfereSomasPagamentoFrete(qint64 idPagamento, Currency valorContrato, int tipoPagamento, Currency adiantamento)
{
    TQuery q;
    // The totals are separate subqueries, since joining both detail tables would repeat rows and
    // inflate the sums. Without details they come back as 0.
    q.SQL.SetText(QStringLiteral(
        "SELECT (SELECT coalesce(sum(coalesce(c.valor_componente, 0)), 0) FROM erp_fis.rom_componentes_pag_frete c"
        "         WHERE c.id_romaneio_pagamento_frete = :ID) AS componentes,"
        "       (SELECT count(*) FROM erp_fis.romaneio_pagamento_prazo p WHERE p.id_romaneio_pagamento_frete = :ID) AS parcelas,"
        "       (SELECT coalesce(sum(coalesce(p.valor_parcela, 0)), 0) FROM erp_fis.romaneio_pagamento_prazo p"
        "         WHERE p.id_romaneio_pagamento_frete = :ID) AS valor_parcelas"));
    q.ParamByName("ID")->SetAsLargeInt(idPagamento);
    q.Open();
    // With a contract of 1000.00, components of 999.99 pass and 999.98 are refused.
    if (Abs(q.FieldByName("COMPONENTES")->AsCurrency() - valorContrato) > UmCentavo)
        return U("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
    if (tipoPagamento == 1) {
        // The count is tested separately because an advance equal to the whole contract would
        // satisfy the sum without any installment.
        if (q.FieldByName("PARCELAS")->AsInteger() == 0)
            return U("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
        // Two installments of 300.00 and an advance of 400.00 match a contract of 1000.00.
        if (Abs(q.FieldByName("VALOR_PARCELAS")->AsCurrency() + adiantamento - valorContrato) > UmCentavo)
            return U("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento "
                     "ser igual ao Valor do Contrato. Por favor, verifique!");
    }
    return {};
}

QString ValidaComponentePagamento(const QString &tipo, const QVariant &valor, const QString &descricao)
{
    if (Trim(tipo).isEmpty())
        return U("É necessário informar o Tipo do Componente. Por favor, verifique!");
    if (Vazio(valor))
        return U("É necessário informar o Valor do Componente. Por favor, verifique!");
    // Type 99 is the one that needs a description of its own; for the others it may stay empty.
    if (Trim(tipo) == QStringLiteral("99") && Trim(descricao).isEmpty())
        return U("É necessário informar a Descrição. Por favor, verifique!");
    return {};
}

// Checks one installment before it is saved. The total against the contract is left to
// ConfereSomasPagamentoFrete, since it can only match once all installments exist.
QString ValidaParcelaPagamento(qint64 idPagamento, qint64 idParcela, const QDate &vencimento, const QVariant &valor,
                               bool dataAlterada)
{
    if (!vencimento.isValid())
        return U("É necessário informar a Data de Vencimento. Por favor, verifique!");
    if (Vazio(valor))
        return U("É necessário informar o Valor Parcela. Por favor, verifique!");
    if (Currency::fromDouble(valor.toDouble()) <= Currency())
        return U("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    // The database is asked only when the date was changed and the payment already has an id. The
    // installment itself is excluded by its id. If another one falls due on day 60, day 45 is
    // refused, while day 60 passes because only later dates count.
    if (dataAlterada && idPagamento > 0) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            " select cc.data_vencimento\n   from erp_fis.ROMANEIO_PAGAMENTO_PRAZO cc\n"
            "  where cc.id_romaneio_pagamento_frete = :id_romaneio_pagamento_frete\n"
            "    and cc.id_ROMANEIO_PAGAMENTO_PRAZO <> :id_ROMANEIO_PAGAMENTO_PRAZO\n"
            "    and cc.data_vencimento        > :data_vencimento        "));
        q.ParamByName("id_romaneio_pagamento_frete")->SetAsLargeInt(idPagamento);
        q.ParamByName("id_ROMANEIO_PAGAMENTO_PRAZO")->SetAsLargeInt(idParcela);
        q.ParamByName("data_vencimento")->SetAsDateTime(QDateToDateTime(vencimento));
        q.Open();
        if (!q.IsEmpty())
            return U("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
    }
    return {};
}

// Removes a payment with its components and installments in one transaction. Commit is reached
// only if all three deletions succeed.
void ExcluiPagamentoFrete(qint64 idPagamento)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope t(db);
    // The detail tables come first and the payment last, so no detail is left pointing to a
    // payment that is gone.
    for (const char *tabela : {"ROM_COMPONENTES_PAG_FRETE", "ROMANEIO_PAGAMENTO_PRAZO", "ROMANEIO_PAGAMENTO_FRETE"}) {
        TQuery q;
        // A table name cannot be a query parameter, so it is put into the text from the fixed list
        // above; the id is bound as usual.
        q.SQL.SetText(QStringLiteral(" delete\n   from erp_fis.%1 cc\n  where cc.ID_ROMANEIO_PAGAMENTO_FRETE = "
                                     ":ID_ROMANEIO_PAGAMENTO_FRETE ")
                          .arg(QLatin1String(tabela)));
        q.ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetAsLargeInt(idPagamento);
        q.ExecSQL();
    }
    t.Commit();
}

}  // namespace romaneio
