#include "ContextoVencimento.h"

#include "ContextoNotaEntrada.h"

namespace notaentrada {

ContextoDaNota::ContextoDaNota(const NotaDoTitulo &n)
{
    NotaEntradaEmContexto c;
    c.SequencialNotaEntrada = n.sequencial;
    c.CodigoEmpresa = n.empresa;
    c.CodigoFornecedor = n.fornecedor;
    c.CodigoCliente = n.cliente;
    c.ValorTotal = n.total;
    c.NotaEntrada = n.numero;
    c.SequencialCategoriaEntrada = n.categoria;
    c.Especie = n.especie;
    c.flag = n.flag;
    c.InsereDataVencimentoTitulo = n.insereDataVencimento;
    F_Nota_Entrada_Detalhe_Novo() = [c] { return c; };
}

ContextoDaNota::~ContextoDaNota() { F_Nota_Entrada_Detalhe_Novo() = nullptr; }

}  // namespace notaentrada
